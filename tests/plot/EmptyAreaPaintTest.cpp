// The graphs never draw on a paint buffer of no area. A graph gets a size of no area when it is laid out before
// its window has a size, when its window is squeezed below its frame, or when a window narrows its chart to
// nothing; drawing then fails on every layer with a warning ("QPainter::begin: Paint device returned engine == 0",
// "QCPLayer::drawToPaintBuffer() paint buffer returned inactive painter"). Each case does what a window does and
// expects no such line, and a picture drawn again once the graph has a real size.
#include "ProgramState.h"
#include "ScientificGraph.h"
#include "StripChart.h"
#include "TestSupport.h"
#include "ZarPlot.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLayout>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <qcustomplot.h>

using namespace corvane;
using namespace corvane::plot;

namespace {

double& ps(int n) { return run().ProcessState.element(n); }

// A single-loop chart with a few points of a run.
void feed(StripChart& chart, int points) {
    ps(PS::ProcessKind) = 1;
    ps(PS::IntegrationStep) = 1;
    for (int a = 1; a <= points; ++a) {
        ps(PS::SimTime) = 20.0 * a;
        ps(PS::SetPoint1) = 50;
        ps(PS::ProcessVariable1) = 45 + a % 10;
        ps(PS::ControllerOutput1) = 40 + a % 7;
        PlottingFunctions::AppendStripPointSingleLoop(chart, {});
    }
}

// A plot window over a short run history, placed as a host places it.
ZarPlot& plotWindow() {
    ps(PS::ProcessKind) = 1;
    ps(PS::SimTime) = 100;
    ps(PS::IntegrationStep) = 1;
    ZarPlot& z = zarPlot();
    z.place(TwRect{1140, 2190, 9930, 5655}, FormState::Normal);
    z.SetPesgoForSimulations();
    return z;
}

void showAt(QWidget& w, int width, int height) {
    w.resize(width, height);
    w.show();
    if (w.layout())
        w.layout()->activate();
    QCoreApplication::processEvents();
}

// Something is drawn: the picture holds more than one colour.
bool drawsSomething(const QImage& image) {
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return true;
    return false;
}

struct Case {
    const char* name;
    // Does what a window does; returns the graph to look at afterwards at a real size.
    std::function<QImage()> run;
};

} // namespace

TEST(EmptyAreaPaint, NoGraphDrawsOnABufferOfNoArea) {
    const Case cases[] = {
        {"plot window drawn before it is shown, then shown",
         [] {
             ZarPlot& z = plotWindow();
             z.Pesgo1().replot();
             showAt(z, 800, 600);
             return z.Pesgo1().grab().toImage();
         }},
        {"plot window squeezed to no graph height, then opened out",
         [] {
             ZarPlot& z = plotWindow();
             showAt(z, 400, 10);
             EXPECT_EQ(z.Pesgo1().height(), 0);
             z.Pesgo1().replot();
             showAt(z, 800, 600);
             return z.Pesgo1().grab().toImage();
         }},
        {"plot window without graph height copies its graph",
         [] {
             ZarPlot& z = plotWindow();
             showAt(z, 800, 600);
             showAt(z, 400, 10);
             z.Pesgo1().PrintOrCopyGraph(1, &z);
             return QGuiApplication::clipboard()->image();
         }},
        {"strip chart narrowed to nothing in a shown window, fed, then widened",
         [] {
             static QWidget* window = nullptr;
             delete window;
             window = new QWidget;
             auto* chart = new StripChart(window);
             PlottingFunctions::SetUpStripChartSingleLoop(*chart, 40, 50);
             chart->setGeometry(0, 0, 400, 300);
             showAt(*window, 400, 300);
             feed(*chart, 30);
             chart->refreshDisplay();
             chart->setGeometry(0, 0, 0, 300);
             QCoreApplication::processEvents();
             feed(*chart, 5);
             chart->refreshDisplay();
             chart->setBottomReserve(12);
             QCoreApplication::processEvents();
             chart->setGeometry(0, 0, 400, 300);
             QCoreApplication::processEvents();
             return chart->grab().toImage();
         }},
        {"strip chart drawn before its window has a size, then shown",
         [] {
             static QWidget* window = nullptr;
             delete window;
             window = new QWidget;
             auto* layout = new QVBoxLayout(window);
             auto* chart = new StripChart;
             layout->addWidget(chart);
             window->resize(0, 0);
             chart->resize(0, 0);
             PlottingFunctions::SetUpStripChartSingleLoop(*chart, 40, 50);
             feed(*chart, 30);
             chart->refreshDisplay();
             showAt(*window, 400, 300);
             chart->refreshDisplay();
             return chart->grab().toImage();
         }},
    };
    for (const Case& c : cases) {
        QImage image;
        QStringList found;
        {
            test::MessageCatcher messages;
            image = c.run();
            QCoreApplication::processEvents();
            found = messages.matching(test::emptyPaintBufferMessages());
        }
        EXPECT_TRUE(found.isEmpty()) << c.name << ":\n" << found.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(drawsSomething(image)) << c.name << ": drawn again at its real size";
        releaseZarPlot();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
