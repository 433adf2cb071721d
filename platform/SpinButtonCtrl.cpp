/*
 * Keeps a position between two bounds and mirrors it into an optional buddy edit. Clicks on either
 * auto-repeating arrow, and Up or Down keys caught by the filter on the buddy, all go through
 * Step. Step rereads the buddy's text through GetPos32, moves one towards the upper bound and
 * writes back through SetPos32, which clamps and emits PositionChanged. The range may be given
 * reversed, since clamping and reading use the smaller and larger bound.
 */
#include "platform/SpinButtonCtrl.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

CSpinButtonCtrl::CSpinButtonCtrl(QWidget* parent)
    : QWidget(parent)
    , m_up(new QToolButton(this))
    , m_down(new QToolButton(this))
{
    for (QToolButton* button : {m_up, m_down}) {
        button->setAutoRepeat(true);
        // With no focus policy a click on an arrow leaves keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CSpinButtonCtrl::SetBuddy(QLineEdit* buddy)
{
    if (m_buddy)
        m_buddy->removeEventFilter(this);
    m_buddy = buddy;
    if (m_buddy)
        m_buddy->installEventFilter(this);
}

void CSpinButtonCtrl::SetRange32(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
}

void CSpinButtonCtrl::SetPos32(int pos)
{
    // Example: with SetRange32(10, 0), SetPos32(15) gives 10.
    m_pos = std::clamp(pos, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
    if (m_buddy)
        m_buddy->setText(QString::number(m_pos));
    Q_EMIT PositionChanged(m_pos);
}

int CSpinButtonCtrl::GetPos32() const
{
    // The buddy's text is the position as far as it holds a number in range.
    if (m_buddy) {
        bool ok = false;
        const int value = m_buddy->text().trimmed().toInt(&ok);
        if (ok && value >= std::min(m_lower, m_upper) && value <= std::max(m_lower, m_upper))
            return value;
    }
    return m_pos;
}

void CSpinButtonCtrl::Step(int direction)
{
    if (!isEnabled())
        return;
    // Up moves towards the upper bound even when it is the smaller number: after SetRange32(100,
    // 0), Up from 50 gives 49.
    const int towardsUpper = m_upper >= m_lower ? direction : -direction;
    SetPos32(GetPos32() + towardsUpper);
}

bool CSpinButtonCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_buddy && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? +1 : -1);
            // Returning true keeps the key from reaching the edit.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CSpinButtonCtrl::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        m_up->setEnabled(isEnabled());
        m_down->setEnabled(isEnabled());
    }
    QWidget::changeEvent(event);
}

void CSpinButtonCtrl::resizeEvent(QResizeEvent* event)
{
    // An odd height is split unevenly: at 15 the top arrow gets 7 and the bottom one 8.
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
    QWidget::resizeEvent(event);
}
