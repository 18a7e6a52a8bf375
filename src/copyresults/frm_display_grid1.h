#pragma once

#include <QWidget>

namespace pondmark {

// The window that shows a copy run's results. Closing it only hides it.
class TfrmDisplayGrid1 : public QWidget {
    Q_OBJECT
public:
    TfrmDisplayGrid1();
};

} // namespace pondmark
