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
    void SetFolder(const QString& folder) { m_folder = folder; }
    QString GetFolder() const { return m_folder; }
    void SetTooltip(const QString& tip) { setToolTip(tip); }
    // Without a tooltip of its own, a caption that does not fit is shown whole as the tooltip.
    void EnableFullTextTooltip(bool on) { m_fullTextTooltip = on; }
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

    QString m_folder;
    bool m_fullTextTooltip = false;
    bool m_multiline = false;
};
