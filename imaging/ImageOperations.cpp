#include "imaging/ImageOperations.h"

#include <vips/vips8>

#include <cmath>
#include <optional>
#include <vector>

using vips::VError;
using vips::VImage;

namespace {

bool IsSixteenBit(const VImage& image)
{
    return image.format() == VIPS_FORMAT_USHORT;
}

// The value of full intensity in the image's colour bands.
double FullScale(const VImage& image)
{
    return IsSixteenBit(image) ? 65535.0 : 255.0;
}

bool IsRgbOrGrey(VipsInterpretation interpretation)
{
    return interpretation == VIPS_INTERPRETATION_sRGB || interpretation == VIPS_INTERPRETATION_RGB16
        || interpretation == VIPS_INTERPRETATION_B_W
        || interpretation == VIPS_INTERPRETATION_GREY16;
}

// Converts CMYK, Lab and other spaces to sRGB, so that colour operations and formats without
// those spaces see red, green and blue. RGB and grey images come back as they are.
VImage ToRgbOrGrey(const VImage& image)
{
    const VipsInterpretation interpretation = image.interpretation();
    if (IsRgbOrGrey(interpretation))
        return image;
    if (interpretation == VIPS_INTERPRETATION_CMYK) {
        // The caller judges a save by the library's error buffer: a transform that cannot be
        // made here is handled, so it must not be recorded there, and nothing recorded before
        // it may be cleared.
        vips_error_freeze();
        try {
            // The embedded profile when there is one, else a standard CMYK profile; the sRGB
            // profile is attached to the result.
            VImage transformed = image.icc_transform("srgb", VImage::option()->set("embedded", true));
            vips_error_thaw();
            return transformed;
        } catch (const VError&) {
            // No colour management at hand: the plain conversion below.
            vips_error_thaw();
        }
    }
    VImage rgb = image.colourspace(VIPS_INTERPRETATION_sRGB);
    // A profile of the old colour space no longer describes these pixels.
    rgb.remove(VIPS_META_ICC_NAME);
    return rgb;
}

// The colour bands and, when present, the alpha band.
struct Bands {
    VImage colour;
    std::optional<VImage> alpha;
};

Bands SplitAlpha(const VImage& image)
{
    if (!image.has_alpha())
        return {image, std::nullopt};
    const int colourBands = image.bands() - 1;
    return {image.extract_band(0, VImage::option()->set("n", colourBands)),
            image.extract_band(colourBands)};
}

// Joins colour and alpha again, in the colour's format and with the given interpretation.
VImage JoinAlpha(const Bands& bands, VipsBandFormat format, VipsInterpretation interpretation)
{
    VImage colour = bands.colour.rint().cast(format);
    if (bands.alpha)
        colour = colour.bandjoin(bands.alpha->cast(format));
    return colour.copy(VImage::option()->set("interpretation", interpretation));
}

// Filters that mix neighbouring pixels must not let the colour of transparent pixels bleed in.
template <typename Filter>
VImage WithPremultipliedAlpha(const VImage& image, Filter filter)
{
    if (!image.has_alpha())
        return filter(image);
    VImage result = filter(image.premultiply()).unpremultiply();
    return result.rint().cast(image.format());
}

// White in the image's colour space, as the background of a turned image without alpha.
std::vector<double> White(const VImage& image)
{
    if (image.interpretation() == VIPS_INTERPRETATION_CMYK)
        return std::vector<double>(image.bands(), 0.0);
    return std::vector<double>(image.bands(), FullScale(image));
}

// The red, green and blue of a fully saturated hue at half lightness, each 0 to 1.
std::vector<double> PureHue(double degrees)
{
    const double sector = std::fmod(degrees, 360.0) / 60.0;
    const double x = 1.0 - std::fabs(std::fmod(sector, 2.0) - 1.0);
    switch (static_cast<int>(sector)) {
    case 0: return {1, x, 0};
    case 1: return {x, 1, 0};
    case 2: return {0, 1, x};
    case 3: return {0, x, 1};
    case 4: return {x, 0, 1};
    default: return {1, 0, x};
    }
}

} // namespace

VImage ResizeTo(const VImage& image, int width, int height)
{
    if (image.width() == width && image.height() == height)
        return image;
    const double hscale = double(width) / image.width();
    const double vscale = double(height) / image.height();
    VImage result = WithPremultipliedAlpha(image, [&](const VImage& in) {
        return in.resize(hscale, VImage::option()
                                     ->set("vscale", vscale)
                                     ->set("kernel", VIPS_KERNEL_LANCZOS3));
    });
    // The resampler rounds each side on its own; a pixel too many or too few is evened out.
    if (result.width() != width || result.height() != height)
        result = result.embed(0, 0, width, height,
                              VImage::option()->set("extend", VIPS_EXTEND_COPY));
    return result;
}

VImage RotateFreely(const VImage& image, double clockwiseDegrees)
{
    // Premultiplied, a background of zeros is transparent; without alpha the corners are white.
    const std::vector<double> background =
        image.has_alpha() ? std::vector<double>(image.bands(), 0.0) : White(image);
    return WithPremultipliedAlpha(image, [&](const VImage& in) {
        // Positive angles turn clockwise on screen, y pointing down.
        return in.rotate(clockwiseDegrees,
                         VImage::option()
                             ->set("background", background)
                             ->set("interpolate", vips::VInterpolate::new_from_name("bicubic")));
    });
}

VImage Colorized(const VImage& image, double hueDegrees, double saturation)
{
    const std::vector<double> tint = PureHue(hueDegrees);
    const Bands bands = SplitAlpha(ToRgbOrGrey(image));
    const double full = FullScale(bands.colour);
    const VImage colour = bands.colour.cast(VIPS_FORMAT_FLOAT) / full;
    // Lightness as in HSL: halfway between the strongest and the weakest channel.
    VImage lightness = colour;
    if (colour.bands() >= 3) {
        const std::vector<VImage> rgb = {colour[0], colour[1], colour[2]};
        lightness = (VImage::bandrank(rgb, VImage::option()->set("index", 0))
                     + VImage::bandrank(rgb, VImage::option()->set("index", 2)))
            / 2.0;
    }
    // HSL to RGB for one hue and saturation: each channel is the lightness plus the chroma times
    // that channel's share of the pure hue.
    const VImage chroma = (1.0 - (lightness * 2.0 - 1.0).abs()) * saturation;
    const std::vector<double> offsets = {tint[0] - 0.5, tint[1] - 0.5, tint[2] - 0.5};
    const VImage rgb =
        (VImage::bandjoin({lightness, lightness, lightness}) + chroma * offsets) * full;
    return JoinAlpha({rgb, bands.alpha}, bands.colour.format(),
                     IsSixteenBit(bands.colour) ? VIPS_INTERPRETATION_RGB16
                                                : VIPS_INTERPRETATION_sRGB);
}

VImage LightAdjusted(const VImage& image, long brightness, long contrast)
{
    const Bands bands = SplitAlpha(ToRgbOrGrey(image));
    const double full = FullScale(bands.colour);
    const double gain = (100.0 + contrast) / 100.0;
    const double offset = full / 2.0 * (1.0 - gain) + brightness * full / 255.0;
    const VImage colour = bands.colour.linear(gain, offset);
    return JoinAlpha({colour, bands.alpha}, bands.colour.format(), bands.colour.interpretation());
}

VImage PreparedForSave(const VImage& image, ImageFormat format)
{
    const bool keepsCmyk = format == ImageFormat::Jpeg || format == ImageFormat::Tiff;
    const bool keepsAlpha =
        format == ImageFormat::Png || format == ImageFormat::Tiff || format == ImageFormat::Ico;
    const bool keepsSixteenBit = format == ImageFormat::Png || format == ImageFormat::Tiff;

    VImage out = image;
    if (!(keepsCmyk && out.interpretation() == VIPS_INTERPRETATION_CMYK))
        out = ToRgbOrGrey(out);
    if (format != ImageFormat::Tiff && out.format() != VIPS_FORMAT_UCHAR
        && !(keepsSixteenBit && IsSixteenBit(out))) {
        const bool colour = out.bands() - (out.has_alpha() ? 1 : 0) >= 3;
        out = IsSixteenBit(out) ? out.colourspace(colour ? VIPS_INTERPRETATION_sRGB
                                                         : VIPS_INTERPRETATION_B_W)
                                : out.cast(VIPS_FORMAT_UCHAR);
    }
    if (!keepsAlpha && out.has_alpha()) {
        const VipsBandFormat bandFormat = out.format();
        const double full = FullScale(out);
        out = out.flatten(VImage::option()
                              ->set("background", std::vector<double>{full})
                              ->set("max_alpha", full))
                  .cast(bandFormat);
    }
    return out;
}
