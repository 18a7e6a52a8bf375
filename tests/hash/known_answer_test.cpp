// Every algorithm gives the published digests on every path, however the message is fed.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "format/digest_text.h"
#include "hash/digest_hex.h"
#include "hash/hash_paths.h"
#include "hash/streaming.h"
#include "support/test_bytes.h"

namespace pondmark::test {
namespace {

// The literal becomes a string_view before the call, and that conversion stops at the first zero
// byte, so a message holding a zero byte would be cut short here.
std::string Text(std::string_view text) {
    return std::string(text);
}

// One message and its four digests. The rows below fill Digests without inner braces, so a
// forgotten comma joins two neighbouring literals and leaves the last digest empty; the compiler
// accepts that and only the comparison fails.
struct KnownAnswer {
    // The row owns its message, while the digests are views of string literals, which live as long
    // as the program.
    std::string Message;
    // MD5, SHA-1, SHA-256, SHA-512 in lower case, as the standards print them.
    std::array<std::string_view, 4> Digests;
};

// The standards' test messages, and runs of 'a' whose lengths sit on both sides of every padding
// boundary: 55/56 and 63/64/65 bytes for the 64-byte blocks, 111/112 and 127/128/129 for SHA-512.
const std::vector<KnownAnswer>& KnownAnswers() {
    // Built once, on the first call, and handed out by reference, so the million-byte message is
    // not made again for each test. The boundaries come from the padding, which adds one byte and
    // then the message length: 55 + 1 + 8 fills a 64-byte block exactly, and 56 needs a second
    // block. SHA-512 has a 16-byte length, so there 111 + 1 + 16 = 128 is the last length that
    // fits.
    static const std::vector<KnownAnswer> answers = {
        {Text(""), "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
         "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
         "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417"
         "a81a538327af927da3e"},
        {Text("abc"), "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d",
         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
         "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce"
         "80e2a9ac94fa54ca49f"},
        {Text("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"), "8215ef0796a20bcaaae116d3876c664a",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1", "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1",
         "204a8fc6dda82f0a0ced7beb8e08a41657c16ef468b228a8279be331a703c33596fd15c13b1b07f9aa1d3bea57789ca031ad85c7a71dd"
         "70354ec631238ca3445"},
        {Text("abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrst"
              "nopqrstu"),
         "03dd8807a93175fb062dfb55dc7d359c", "a49b2446a02c645bf419f995b67091253a04a259",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1",
         "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018501d289e4900f7e4331b99dec4b5433ac7d329eeb6dd2"
         "6545e96e55b874be909"},
        {Text("abcdefghijklmnopqrstuvwxyz"), "c3fcd3d76192e4007dfb496cca67e13b",
         "32d10c7b8cf96570ca04ce37f2a19d84240d3a89", "71c480df93d6ae2f1efad1447c66c9525e316218cf51fc8d9ed832f2daf18b73",
         "4dbff86cc2ca1bae1e16468a05cb9881c97f1753bce3619034898faa1aabe429955a1bf8ec483d7421fe3c1646613a59ed5441fb0f321"
         "389f77f48a879c7b1f1"},
        {Text("message digest"), "f96b697d7cb7938d525a2f31aaf161d0", "c12252ceda8be8994d5fa0290a47231c1d16aae3",
         "f7846f55cf23e14eebeab5b4e1550cad5b509e3348fbc4efa3a1413d393cb650",
         "107dbf389d9e9f71a3a95f6c055b9251bc5268c2be16d6c13492ea45b0199f3309e16455ab1e96118e8a905d5597b72038ddb372a8982"
         "6046de66687bb420e7c"},
        {Repeated('a', 1), "0cc175b9c0f1b6a831c399e269772661", "86f7e437faa5a7fce15d1ddcb9eaeaea377667b8",
         "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb",
         "1f40fc92da241694750979ee6cf582f2d5d7d28e18335de05abc54d0560e0f5302860c652bf08d560252aa5e74210546f369fbbbce8c1"
         "2cfc7957b2652fe9a75"},
        {Repeated('a', 55), "ef1772b6dff9a122358552954ad0df65", "c1c8bbdc22796e28c0e15163d20899b65621d65a",
         "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318",
         "b0220c772cbf6c1822e2cb38a437d0e1d58772417a4bbb21c961364f8b6143e05aa6316dca8d1d7b19e16448419076395f6086cb55101"
         "fbd6d5497b148e1745f"},
        {Repeated('a', 56), "3b0c8ac703f828b04c6c197006d17218", "c2db330f6083854c99d4b5bfb6e8f29f201be699",
         "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a",
         "962b64aae357d2a4fee3ded8b539bdc9d325081822b0bfc55583133aab44f18bafe11d72a7ae16c79ce2ba620ae2242d5144809161945"
         "f1367f41b3972e26e04"},
        {Repeated('a', 57), "652b906d60af96844ebd21b674f35e93", "f08f24908d682555111be7ff6f004e78283d989a",
         "f13b2d724659eb3bf47f2dd6af1accc87b81f09f59f2b75e5c0bed6589dfe8c6",
         "d3115798e872fc1ca6b276368e8ea0926daec6ab1f8f08297e4348ff5f5fe4c6e5205413271babafd4929b070754bc5800e5db4479066"
         "6ec4e2f6ac52a17e163"},
        {Repeated('a', 63), "b06521f39153d618550606be297466d5", "03f09f5b158a7a8cdad920bddc29b81c18a551f5",
         "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34",
         "c1b0f5c6d3b03dfe4a2602e67242f54e344090b66e01100a469b129f583f016c7e27dddeaa438393dcc7ec54b0b57c9ba7af007f9b56d"
         "b5f6fb677d972a31362"},
        {Repeated('a', 64), "014842d480b571495a4a0363793f7367", "0098ba824b5c16427bd7a1122a5a442a25ec644d",
         "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb",
         "01d35c10c6c38c2dcf48f7eebb3235fb5ad74a65ec4cd016e2354c637a8fb49b695ef3c1d6f7ae4cd74d78cc9c9bcac9d4f23a7301999"
         "8a7f73038a5c9b2dbde"},
        {Repeated('a', 65), "c743a45e0d2e6a95cb859adae0248435", "11655326c708d70319be2610e8a57d9a5b959d3b",
         "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0",
         "b83086cd8494e55708ad7ecd82dfb4bca1bda61ecbb7caf0c68967902e709345e5d8305eb7ac0d588afc6cbb75161aa9c8c7e0ea986bd"
         "833dafe5e1ccd37345a"},
        {Repeated('a', 111), "089f243d1e831c5879aa375ee364a06e", "ac877859d427d9192054eea8feb3b8a403ef83a5",
         "6374f73208854473827f6f6a3f43b1f53eaa3b82c21c1a6d69a2110b2a79baad",
         "fa9121c7b32b9e01733d034cfc78cbf67f926c7ed83e82200ef86818196921760b4beff48404df811b953828274461673c68d04e297b0"
         "eb7b2b4d60fc6b566a2"},
        {Repeated('a', 112), "9146ef3527c7cfcc66dc615c3986e391", "689993727ba37386bb032495e9dbdfb4dd1ba744",
         "f54353008a2553262ecdc4a34749563ba0950e8b0fc8652780b0a614b99683c1",
         "c01d080efd492776a1c43bd23dd99d0a2e626d481e16782e75d54c2503b5dc32bd05f0f1ba33e568b88fd2d970929b719ecbb152f58f1"
         "30a407c8830604b70ca"},
        {Repeated('a', 113), "d727cfdfc9ed0347e6917a68b982f7bc", "3bcfff44cf3237b9b63c661a530077f794872efc",
         "ba02731ae695aae5cd49b49d84330b63995733eb22102aca755f0179b1e0e20f",
         "55ddd8ac210a6e18ba1ee055af84c966e0dbff091c43580ae1be703bdb85da31acf6948cf5bd90c55a20e5450f22fb89bd8d0085e39f8"
         "5a86cc46abbca75e24d"},
        {Repeated('a', 119), "8a7bd0732ed6a28ce75f6dabc90e1613", "ee971065aaa017e0632a8ca6c77bb3bf8b1dfc56",
         "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb",
         "130396a75cb483f2eee8c56d8a668bb3d2641f5243212c0bee2bd33da096ad9eb8179fe18f9eaacf76e09fae9de4c3f14ba13341e345b"
         "e05bf76c182cc3468cb"},
        {Repeated('a', 120), "5f61c0ccad4cac44c75ff505e1f1e537", "f34c1488385346a55709ba056ddd08280dd4c6d6",
         "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c",
         "f241de612b01aa2fa3cf01531d2a8e5e17fc761dfd48a704a834a47f57d6eade7804ecc39be42fdef16ec6adeaf7c01c2fd0c4cc97d38"
         "60907cfa4a3b36d0c05"},
        {Repeated('a', 127), "020406e1d05cdc2aa287641f7ae2cc39", "89d95fa32ed44a7c610b7ee38517ddf57e0bb975",
         "c57e9278af78fa3cab38667bef4ce29d783787a2f731d4e12200270f0c32320a",
         "828613968b501dc00a97e08c73b118aa8876c26b8aac93df128502ab360f91bab50a51e088769a5c1eff4782ace147dce364255419987"
         "6374291f5d921629502"},
        {Repeated('a', 128), "e510683b3f5ffe4093d021808bc6ff70", "ad5b3fdbcb526778c2839d2f151ea753995e26a0",
         "6836cf13bac400e9105071cd6af47084dfacad4e5e302c94bfed24e013afb73e",
         "b73d1929aa615934e61a871596b3f3b33359f42b8175602e89f7e06e5f658a243667807ed300314b95cacdd579f3e33abdfbe35190951"
         "9a846d465c59582f321"},
        {Repeated('a', 129), "b325dc1c6f5e7a2b7cf465b9feab7948", "d96debf1bdcbc896e6c134ea76e8141f40d78536",
         "c12cb024a2e5551cca0e08fce8f1c5e314555cc3fef6329ee994a3db752166ae",
         "4f681e0bd53cda4b5a2041cc8a06f2eabde44fb16c951fbd5b87702f07aeab611565b19c47fde30587177ebb852e3971bbd8d3fd30da1"
         "8d71037dfbd98420429"},
        {Repeated('a', 255), "46bc249a5a8fc5d622cf12c42c463ae0", "5afd9729928ad946eee5610434e66b5f95accbaf",
         "b0f3323e7a3cad8ae6778340cc2a17ae0cb31c818df3767cda7c3dd423725e90",
         "d8b5a659e365f704ab114ae7079a8da24fb9997b3052a4a63b37d654652bad6fbdd2b52d737e20a9d5ac3c5831d6afdd32ff737a3dd95"
         "269d2793bc2aa850aab"},
        {Repeated('a', 256), "81109eec5aa1a284fb5327b10e9c16b9", "9c78512ad150c8b5d8918395ad0e5169397d2b62",
         "02d7160d77e18c6447be80c2e355c7ed4388545271702c50253b0914c65ce5fe",
         "6a9169eb662f136d87374070e8828b3e615a7eca32a89446e9225b02832709be095e635c824a2bb70213ba2ea0ababac0809827843992"
         "c851903b7ac0c136699"},
        {Repeated('a', 1000), "cabe45dcc9ae5b66ba86600cca6b8ba8", "291e9a6c66994949b57ba5e650361e98fc36b1ba",
         "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3",
         "67ba5535a46e3f86dbfbed8cbbaf0125c76ed549ff8b0b9e03e0c88cf90fa634fa7b12b47d77b694de488ace8d9a65967dc96df599727"
         "d3292a8d9d447709c97"},
        {Repeated('a', 1000000), "7707d6ae4e027c70eea2a935c2296f21", "34aa973cd4c4daa4f61eeb2bdbad27316534016f",
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0",
         "e718483d0ce769644e2e42c7bc15b4638e1f98b13b2044285632a803afa973ebde0ff244877ea60a4cb0432ce577c31beb009c5c2c49a"
         "a2e4eadb217ad8cc09b"},
    };
    return answers;
}

// Turns the table's lower case into the upper case that OneShotDigest and FinishHex give, so that
// the strings can be compared as they are.
std::string Expected(const KnownAnswer& answer, HashAlgorithm algorithm) {
    // The algorithm's enum value is the index, so the order of Digests must follow the enum. The
    // index is not checked: an algorithm with the value 4 would need a fifth digest in every row
    // first.
    return UpperCaseAscii(answer.Digests[static_cast<std::size_t>(algorithm)]);
}

// Feeds the message in pieces of `piece` bytes, starting one byte into a buffer so that no piece
// is aligned.
std::string DigestInPieces(HashAlgorithm algorithm, const std::string& message, std::size_t piece) {
    // The space in front is never fed. With pieces of 64 bytes the offsets run 1, 65, 129, so each
    // piece starts one byte past a multiple of 64 in the buffer.
    const std::string shifted = " " + message;
    const auto hash = NewHashObject(algorithm);
    hash->Reset();
    // Starts at 1 to step over the space, and the minimum cuts the last piece to what is left: 129
    // bytes in pieces of 64 are fed as 64, 64 and 1. An empty message leaves only the space, so
    // nothing is fed and FinishHex directly follows Reset. `piece` must be above zero or the loop
    // would not advance.
    for (std::size_t at = 1; at < shifted.size(); at += piece)
        hash->Feed(shifted.data() + at, std::min(piece, shifted.size() - at));
    return hash->FinishHex();
}

// Gives the suite its own name; the work is in OnHashPath. SetUp selects the path before the test
// body makes a hash object, and if the path is refused the fatal assertion there keeps the body
// from running, so no digest is credited to the wrong path.
class KnownAnswerTest : public OnHashPath {};

TEST_P(KnownAnswerTest, OneShotGivesThePublishedDigest) {
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run shows every
    // length that fails. The size is printed because a digest alone does not tell which message it
    // belongs to.
    for (const KnownAnswer& answer : KnownAnswers())
        EXPECT_EQ(OneShotDigest(GetParam().Algorithm, answer.Message), Expected(answer, GetParam().Algorithm))
            << answer.Message.size() << " bytes";
}

TEST_P(KnownAnswerTest, AnyPieceSizeGivesThePublishedDigest) {
    // The sizes lie on both sides of the 64-byte and 128-byte blocks, so that a hash object has to
    // carry part of a block from one Feed to the next. With 63 on 64-byte blocks, the second piece
    // gives one byte to complete the block and leaves 62 over; with 65, the rest grows by one byte
    // at each call. Pieces of 1000 take all but the longest message in a single call.
    for (const std::size_t piece : {1, 3, 55, 63, 64, 65, 127, 128, 129, 1000})
        for (const KnownAnswer& answer : KnownAnswers())
            EXPECT_EQ(DigestInPieces(GetParam().Algorithm, answer.Message, piece),
                      Expected(answer, GetParam().Algorithm))
                << answer.Message.size() << " bytes in pieces of " << piece;
}

TEST_P(KnownAnswerTest, ObjectReusedAfterResetForgetsTheEarlierMessage) {
    // This one object serves all the messages below, unlike in DigestInPieces, which makes a new
    // one for each digest.
    const auto hash = NewHashObject(GetParam().Algorithm);
    hash->Reset();
    // The text has 142 bytes: two blocks of 64 or one of 128, and 14 bytes over in either case.
    // There is deliberately no FinishHex, so only Reset can clear this state.
    hash->FeedText("an unfinished message that Reset must discard, longer than one block of any algorithm "
                   "so that chaining values have moved as well as the buffer");
    for (const KnownAnswer& answer : KnownAnswers()) {
        // The first Reset follows an unfinished message and the later ones follow FinishHex, so
        // both ways of reusing an object are checked. The first answer is the empty message, whose
        // digest would change if any old byte, count or chaining value were left.
        hash->Reset();
        hash->FeedText(answer.Message);
        EXPECT_EQ(hash->FinishHex(), Expected(answer, GetParam().Algorithm)) << answer.Message.size() << " bytes";
    }
}

// The pairs come from the paths this CPU can run, so the number of tests differs between machines.
// AlgorithmPathName must give each pair a different name, since gtest refuses duplicates within a
// suite.
INSTANTIATE_TEST_SUITE_P(EveryPath, KnownAnswerTest, testing::ValuesIn(EveryAlgorithmPath()), AlgorithmPathName);

// The streaming SHA-1 routines share the compression routine but not the framing.
class StreamingSha1KnownAnswerTest : public testing::TestWithParam<THashPath> {
protected:
    // OnHashPath does not fit here, as its parameter carries an algorithm as well; these routines
    // are SHA-1 only, so the path alone is the parameter.
    void SetUp() override { ASSERT_TRUE(SelectHashPath(HashAlgorithm::SHA1, GetParam())); }
    // gtest calls this after a failed test too, so a selected path does not carry over into the
    // tests that follow.
    void TearDown() override { SelectFastestHashPaths(); }
};

TEST_P(StreamingSha1KnownAnswerTest, TextAndPiecesGiveThePublishedDigest) {
    for (const KnownAnswer& answer : KnownAnswers()) {
        // Index 1 is SHA-1. The digest is used as the table has it, without Expected, because
        // Sha1Hex writes lower case.
        const std::string_view expected = answer.Digests[1];
        EXPECT_EQ(Sha1Hex(Sha1OfText(answer.Message)), expected) << answer.Message.size() << " bytes";
        // Only the 64-byte block matters to SHA-1, so the sizes around 128 that the hash objects
        // are tested with are left out.
        for (const std::size_t piece : {1, 63, 64, 65, 1000}) {
            Sha1Context context;
            // Each piece size needs a new start. Sha1Finish leaves the context zero-filled, and
            // zeros are not the SHA-1 starting values, so feeding without this call would give a
            // wrong digest.
            Sha1Reset(context);
            // The last piece is cut to what is left: 119 bytes in pieces of 63 are fed as 63 and
            // 56. An empty message feeds nothing, and Sha1Finish then pads an empty input.
            for (std::size_t at = 0; at < answer.Message.size(); at += piece)
                Sha1Feed(context, answer.Message.data() + at, std::min(piece, answer.Message.size() - at));
            EXPECT_EQ(Sha1Hex(Sha1Finish(context)), expected)
                << answer.Message.size() << " bytes in pieces of " << piece;
        }
    }
}

TEST_P(StreamingSha1KnownAnswerTest, FinishLeavesTheContextZeroFilled) {
    Sha1Context context;
    Sha1Reset(context);
    // Three bytes are less than a block, so the context has a message part and a length to clear
    // as well as the chaining values.
    Sha1Feed(context, "abc", 3);
    Sha1Finish(context);
    const Sha1Context zero{};
    // Compares the whole object byte by byte, so a member added to the context must also be
    // cleared by Sha1Finish for this to hold.
    EXPECT_EQ(std::memcmp(&context, &zero, sizeof context), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryPath, StreamingSha1KnownAnswerTest,
                         testing::ValuesIn(AvailableHashPaths(HashAlgorithm::SHA1)),
                         [](const testing::TestParamInfo<THashPath>& info) {
                             // Only sha_ni is spelled out here. The other names pass through
                             // unchanged, without the replacing loop of AlgorithmPathName, so they
                             // must consist of letters, digits and underscores already.
                             return info.param == THashPath::ShaNi ? std::string("sha_ni")
                                                                   : std::string(HashPathName(info.param));
                         });

} // namespace
} // namespace pondmark::test
