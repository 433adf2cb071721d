#pragma once
#include <QString>
#include <memory>

// The image-processing control: holds one current image, loaded from a file, changed by the
// editing operations and written to a new file by a save. Loading reads only the header; the
// editing operations are kept as steps, and each save decodes the file it opened at the load and
// streams it through them, so memory stays near the size of the result.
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
    // Each editing operation returns false, leaves the image as it was and says why in
    // GetLastErrorText when it refuses.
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

    // Images with more pixels than this are refused on load, and so are edits that would make one.
    static constexpr long long kMaxPixels = 1LL << 30;
    static constexpr long kDefaultJpegQuality = 75;

private:
    struct Current;
    struct Step;

    bool Failed(const QString& text);
    long SaveFailed(const QString& text);
    long SaveFailed(const QString& path, int error);
    // Adds a step to the current image; what names the change in a refusal's text, and a step
    // that reorders pixels (a turn, a flip) cannot take them as the decoder streams them.
    template <typename Operation>
    bool Edit(bool reorders, const QString& what, Operation operation, long width = 0,
              long height = 0);

    std::unique_ptr<Current> m_current; // null when no image is loaded
    QString m_lastError;
    long m_jpegQuality = kDefaultJpegQuality;
};
