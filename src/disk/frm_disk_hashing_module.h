#pragma once

#include <QWidget>

namespace pondmark {

// The disk hashing window. Closing it only hides it.
class TfrmDiskHashingModule : public QWidget {
    Q_OBJECT
public:
    TfrmDiskHashingModule();
};

} // namespace pondmark
