#pragma once
#include <QAbstractButton>

// A static text drawn as a link straight onto whatever lies beneath it, with the hand cursor.
// A click is reported as a button's click and, unless switched off, also opens the text as an
// address with the desktop's handler.
class CHyperLink : public QAbstractButton {
    Q_OBJECT
public:
    explicit CHyperLink(const QString& text = {}, QWidget* parent = nullptr);

    // Whether a click opens the address itself (on by default).
    void EnableShellOpen(bool on) { m_shellOpen = on; }
    // Where the text sits in the control (left and top unless set).
    void SetAlignment(Qt::Alignment alignment);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Only the text itself is the link, not the blank around it.
    bool hitButton(const QPoint& pos) const override;

private:
    void OnClicked();
    QRect TextRect() const;

    bool m_shellOpen = true;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
};
