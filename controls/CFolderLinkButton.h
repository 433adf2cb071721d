#pragma once
#include <QAbstractButton>
#include <QString>

// A button drawn as a link: it shows a folder and, when clicked, opens its target folder with the
// desktop's file manager. A failure to open shows nothing.
class CFolderLinkButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CFolderLinkButton(QWidget* parent = nullptr);

    // The folder that a click opens.
    void SetURL(const QString& url) { m_strURL = url; }
    QString GetURL() const { return m_strURL; }
    void SetTooltip(const QString& tip) { setToolTip(tip); }
    // Without a tooltip of its own, a caption that does not fit is shown whole as the tooltip.
    void EnableFullTextTooltip(bool on) { m_bFullTextTooltip = on; }
    // The caption wraps within the button instead of being cut to one line.
    void SetMultilineText(bool on);

    // True when the folder was opened.
    bool OnClicked();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect TextRect() const;
    int TextFlags() const;
    bool CaptionFits() const;

    QString m_strURL;
    bool m_bFullTextTooltip = false;
    bool m_bMultiline = false;
};
