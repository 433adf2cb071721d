#pragma once
#include "imaging/ImageFormat.h"

#include <QString>
#include <memory>

// The image-processing control: holds one current image, loaded from a file, changed by the
// editing operations and written to a new file by a save. Loading reads only the header; the
// editing operations are kept as steps, and each save decodes the file it opened at the load and
// streams it through them, so memory stays near the size of the result. What a conversion would
// hold in memory at once is estimated from the header and the steps before anything is decoded,
// and an image that would need more than the memory budget is refused.
// An instance is used by one thread at a time. Instances on different threads share no image,
// but the image library is entered under one lock for the whole process, held through a load, an
// edit, and a save's checks and its whole pipeline from decoder to file: a save on one thread
// waits for a save on another (only Qt's decoding of a BMP or ICO runs outside the lock).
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

    // Forgets the current image and closes its file, so that nothing stays open once the image
    // is done with (a removable disk can then be ejected).
    void ReleaseImage();
    // The most memory that one conversion may hold at once. By default half of what this
    // process may take (the least of the physical memory, the address-space limit and the
    // control group's limit).
    void SetMemoryBudget(qint64 bytes);
    qint64 GetMemoryBudget() const { return m_memoryBudget; }

    // Images with more pixels than this are refused on load, and so are edits that would make one.
    static constexpr long long kMaxPixels = 1LL << 30;
    // The longest side the image library can address.
    static constexpr long kMaxSide = 10000000;
    static constexpr long kDefaultJpegQuality = 75;

private:
    struct Current;
    struct Step;

    long Load(const QString& path);
    long Save(const QString& path, long format);
    // The text that refuses the image when converting it with its steps, and writing it in the
    // target format, needs more memory than the budget; empty when it fits.
    QString MemoryRefusal(const Current& current, ImageFormat target) const;
    // Reads the file's header again before a save; the text that refuses the save when the file
    // no longer holds the image that was loaded, or no longer passes the checks of a load.
    static QString ChangedSinceLoad(Current& current);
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
    qint64 m_memoryBudget;
};
