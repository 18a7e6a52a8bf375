#pragma once

class QLabel;
class QWidget;

namespace pondmark {

// lblURLBanner: "Official Site: " and the project's address, bold and blue.
QLabel* NewUrlBanner(QWidget* parent);

} // namespace pondmark
