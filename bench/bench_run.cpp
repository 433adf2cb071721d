// End-to-end speed of a run: the real wizard, offscreen, converts a batch of large JPEGs on the run
// page (50 %, JPEG quality 85, JPEG output), and the same conversions made straight on the
// image-processing control, for comparison. The run's three fixed pauses are timed apart.
//
//   bench_run [IMAGE_FOLDER [COUNT [WIDTH HEIGHT]]]
//
// The pictures are made on the first call (by default 50 of 4000 x 3000 in the system's temporary
// folder) and reused afterwards.
#include "app/CInstanceMutex.h"
#include "app/CWizardApp.h"
#include "app/CWizardSheet.h"
#include "imaging/CAxImage.h"
#include "platform/MessageBox.h"
#include "platform/Sleep.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QTimer>
#include <QUuid>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

// A picture with gradients and fine detail, so that it compresses like a photograph rather than
// like a flat colour.
QImage MakePicture(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 noise = 2463534242u + seed;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
            const int grain = int(noise & 31);
            line[x] = qRgb((x * 255 / width + grain + seed * 7) & 255, (y * 255 / height + grain) & 255,
                           ((x + y) / 16 + grain) & 255);
        }
    }
    return image;
}

QStringList PreparePictures(const QString& folder, int count, int width, int height)
{
    QDir().mkpath(folder);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("photo%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
        if (!QFileInfo::exists(folder + u'/' + name))
            MakePicture(width, height, i).save(folder + u'/' + name, "JPEG", 92);
        names << name;
    }
    return names;
}

double Seconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

// The same steps as the run page takes for one image, without the page around them.
double ControlOnly(const QString& folder, const QStringList& names, const QString& out)
{
    CAxImage control;
    QElapsedTimer timer;
    timer.start();
    for (const QString& name : names) {
        control.Refresh();
        if (!control.LoadImageFile(folder + u'/' + name, control.GetFormatFromExtension(QStringLiteral("jpg")))) {
            std::fprintf(stderr, "load failed: %s\n", qPrintable(control.GetLastErrorText()));
            continue;
        }
        const long w = control.GetImageWidth();
        const long h = control.GetImageHeight();
        control.Resize(50 * w / 100, 50 * h / 100, 0);
        control.SetJpegQuality(85);
        control.Refresh();
        const QString target = out + QFileInfo(name).completeBaseName() + QStringLiteral(".jpeg");
        if (!control.SaveImageFile(target, control.GetFormatFromExtension(QStringLiteral("jpeg"))))
            std::fprintf(stderr, "save failed: %s\n", qPrintable(control.GetLastErrorText()));
    }
    return Seconds(timer);
}

struct RunTimes {
    double total = 0;
    double pauses = 0;
    int converted = 0;
};

RunTimes WizardRun(const QString& folder, QStringList names, const QString& out)
{
    QStringList folders, types;
    for (int i = 0; i < names.size(); ++i)
        folders << folder, types << QStringLiteral("jpg");

    std::mutex mutex;
    double pauses = 0;
    SetSleepHook([&](unsigned long ms) {
        QElapsedTimer timer;
        timer.start();
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        std::lock_guard lock(mutex);
        pauses += Seconds(timer);
    });
    SetMessageBoxHook([](const QString&, unsigned) { return IDOK; });

    CWizardSheet sheet(QStringLiteral("Tarnwick"), nullptr, 3);
    sheet.SetInputLists(&names, &folders, &types);
    sheet.SetOutputFolder(out);
    sheet.SetStretchByPercent(1);
    sheet.SetStretchPercent(50);
    sheet.SetJpegQualityOn(1);
    sheet.SetJpegQuality(85);
    sheet.SetOutputFormat(2);

    QElapsedTimer timer;
    timer.start();
    sheet.Create();
    sheet.show();
    CDlgOutputPage& page = sheet.OutputPage();
    // A plain event loop, as the wizard's own, serves the worker's calls the moment they come.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!page.IsRunning())
            loop.quit();
    });
    poll.start(5);
    loop.exec();
    RunTimes times;
    times.total = Seconds(timer);
    {
        std::lock_guard lock(mutex);
        times.pauses = pauses;
    }
    times.converted = int(QDir(page.GetRunFolder()).entryList(QDir::Files).size());
    SetSleepHook({});
    SetMessageBoxHook({});
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir work;
    CInstanceMutex guard(QUuid::createUuid().toString()); // never the real instance's name
    CWizardApp wizardApp(guard);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CWizardApp::PrepareApplication();

    const QStringList args = app.arguments();
    const QString folder = args.value(1, QDir::tempPath() + QStringLiteral("/tarnwick-bench-images"));
    const int count = args.value(2, QStringLiteral("50")).toInt();
    const int width = args.value(3, QStringLiteral("4000")).toInt();
    const int height = args.value(4, QStringLiteral("3000")).toInt();

    std::printf("preparing %d pictures of %d x %d in %s\n", count, width, height, qPrintable(folder));
    const QStringList names = PreparePictures(folder, count, width, height);

    const QString controlOut = work.filePath(QStringLiteral("control/"));
    QDir().mkpath(controlOut);
    const double control = ControlOnly(folder, names, controlOut);

    const QString wizardOut = work.filePath(QStringLiteral("wizard/"));
    QDir().mkpath(wizardOut);
    const RunTimes run = WizardRun(folder, names, wizardOut);

    const double busy = run.total - run.pauses;
    std::printf("\n%-34s %10s %14s\n", "", "total (s)", "per image (ms)");
    std::printf("%-34s %10.2f %14.1f\n", "control alone", control, control * 1000 / count);
    std::printf("%-34s %10.2f %14.1f\n", "wizard run, without the pauses", busy, busy * 1000 / count);
    std::printf("%-34s %10.2f\n", "the run's three fixed pauses", run.pauses);
    std::printf("%-34s %10.2f\n", "wizard run, as the user waits", run.total);
    std::printf("\n%d of %d images converted by the wizard\n", run.converted, count);
    return run.converted == count ? 0 : 1;
}
