#pragma once
#include <QGroupBox>

// A group box framed as the dialog templates expect: the frame's top line runs through the middle
// of the title, so controls placed just below the title stay clear of the frame. (Some styles put
// the whole title above the frame, which would cut through the first row of controls.)
class CGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit CGroupBox(const QString& title, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
