#pragma once
#include <QString>
#include <memory>

// The image-processing control: holds one current image, loaded from a file, changed in place by
// the editing operations and written to a new file by a save. Loading reads only what the width
// and height need; pixels are decoded when an operation or a save asks for them.
// An instance is used by one thread at a time; instances on different threads are independent.
class CImageControl {
public:
    CImageControl();
    ~CImageControl();
    CImageControl(const CImageControl&) = delete;
    CImageControl& operator=(const CImageControl&) = delete;

    void Refresh();
    long LoadImageFile(const QString& path, long format);
    long SaveImageFile(const QString& path, long format);
    bool FlipVertical();
    bool FlipHorizontal();
    bool Rotate(float degrees);
    bool Rotate180();
    bool Resize(long width, long height, long option);
    bool Colorize(long hue, long saturation);
    bool AdjustLight(long brightness, long contrast);
    long GetImageWidth() const;
    long GetImageHeight() const;
    long GetResizeOption() const;
    QString GetLastErrorText() const;
    void SetJpegQuality(long quality);
    long GetFormatFromExtension(const QString& extension) const;

    // Images with more pixels than this are refused on load.
    static constexpr long long kMaxPixels = 1LL << 30;
    static constexpr long kDefaultJpegQuality = 75;

private:
    struct Current;

    long LoadFailed(const QString& text);
    long SaveFailed(const QString& text);
    long SaveFailed(const QString& path, int error);
    // Applies an operation to the current image; false, and the image unchanged, when it fails.
    template <typename Operation>
    bool Edit(Operation operation);

    std::unique_ptr<Current> m_current; // null when no image is loaded
    QString m_lastError;
    long m_jpegQuality = kDefaultJpegQuality;
};
