// One image through the image-processing control, as a run converts it: load, size by
// percentage, an optional quarter turn, JPEG quality, save. For side-by-side timings with other
// image tools (see compare.sh).
//
//   convert_one IN OUT PERCENT [DEGREES]
//   convert_one --nothing        starts and ends, for the converter's own start-up alone
#include "imaging/CImageControl.h"

#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--nothing") == 0)
        return 0;
    if (argc < 4) {
        std::fprintf(stderr, "usage: convert_one IN OUT PERCENT [DEGREES]\n");
        return 2;
    }
    const QString in = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    const long percent = std::atol(argv[3]);

    CImageControl control;
    control.Refresh();
    bool done = control.LoadImageFile(in, control.GetFormatFromExtension(QFileInfo(in).suffix()));
    if (done) {
        const long w = control.GetImageWidth();
        const long h = control.GetImageHeight();
        done = control.Resize(percent * w / 100, percent * h / 100, 0);
    }
    if (done && argc > 4)
        done = control.Rotate(std::strtof(argv[4], nullptr));
    if (done) {
        control.SetJpegQuality(85);
        control.Refresh();
        done = control.SaveImageFile(out, control.GetFormatFromExtension(QFileInfo(out).suffix()));
    }
    if (!done) {
        std::fprintf(stderr, "%s\n", qPrintable(control.GetLastErrorText()));
        return 1;
    }
    return 0;
}
