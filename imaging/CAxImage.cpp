/*
 * A hidden widget that owns one image control and passes each call straight to it, returning the
 * control's result unchanged.
 */
#include "imaging/CAxImage.h"

#include "imaging/CImageControl.h"

CAxImage::CAxImage(QWidget* parent)
    : QWidget(parent)
    , m_control(std::make_unique<CImageControl>())
{
    // Hidden from construction on, so showing its parent never shows it.
    hide();
}

// Defined where CImageControl is complete, which the unique_ptr needs in order to destroy it.
CAxImage::~CAxImage() = default;

void CAxImage::Refresh()
{
    m_control->Refresh();
}

// The format is passed through as given; the control decides from the file's content.
long CAxImage::LoadImageFile(const QString& path, long format)
{
    return m_control->LoadImageFile(path, format);
}

long CAxImage::SaveImageFile(const QString& path, long format)
{
    return m_control->SaveImageFile(path, format);
}

bool CAxImage::FlipVertical()
{
    return m_control->FlipVertical();
}

bool CAxImage::FlipHorizontal()
{
    return m_control->FlipHorizontal();
}

bool CAxImage::Rotate(float degrees)
{
    return m_control->Rotate(degrees);
}

bool CAxImage::Rotate180()
{
    return m_control->Rotate180();
}

bool CAxImage::Resize(long width, long height, long option)
{
    return m_control->Resize(width, height, option);
}

bool CAxImage::Colorize(long hue, long saturation)
{
    return m_control->Colorize(hue, saturation);
}

bool CAxImage::AdjustLight(long brightness, long contrast)
{
    return m_control->AdjustLight(brightness, contrast);
}

long CAxImage::GetImageWidth()
{
    return m_control->GetImageWidth();
}

long CAxImage::GetImageHeight()
{
    return m_control->GetImageHeight();
}

long CAxImage::GetResizeOption()
{
    return m_control->GetResizeOption();
}

QString CAxImage::GetLastErrorText()
{
    return m_control->GetLastErrorText();
}

void CAxImage::SetJpegQuality(long quality)
{
    m_control->SetJpegQuality(quality);
}

long CAxImage::GetFormatFromExtension(const QString& extension)
{
    return m_control->GetFormatFromExtension(extension);
}

// The widget and its control stay usable: a later load gives a new current image.
void CAxImage::ReleaseImage()
{
    m_control->ReleaseImage();
}
