#pragma once
#include <QString>
#include <QWidget>
#include <memory>

class CImageControl;

// The window through which a page drives its image-processing control: one call per operation,
// each synchronous. The control holds one current image between calls. The widget is never shown.
// The run page's worker thread calls it too; no call touches the widget itself.
class CAxImage : public QWidget {
    Q_OBJECT
public:
    explicit CAxImage(QWidget* parent = nullptr);
    ~CAxImage() override;

    void Refresh();
    // Nonzero when the file became the current image; on zero GetLastErrorText says why.
    long LoadImageFile(const QString& path, long format);
    // Nonzero when the current image was written to path; on zero GetLastErrorText says why.
    long SaveImageFile(const QString& path, long format);
    bool FlipVertical();
    bool FlipHorizontal();
    bool Rotate(float degrees);
    bool Rotate180();
    bool Resize(long width, long height, long option);
    bool Colorize(long hue, long saturation);
    bool AdjustLight(long brightness, long contrast);
    long GetImageWidth();
    long GetImageHeight();
    long GetResizeOption();
    QString GetLastErrorText();
    void SetJpegQuality(long quality);
    long GetFormatFromExtension(const QString& extension);
    // Forgets the current image and closes its file.
    void ReleaseImage();

private:
    std::unique_ptr<CImageControl> m_control;
};
