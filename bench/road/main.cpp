// The road of a typical request: an order received of 20 lines is entered, permitted, delivered, invoiced
// and posted through the document objects, every commit waiting for the disk. It takes as long in a firm
// whose documents have a million item rows as in a new one, the program stays small there, and opening and
// closing documents leaves nothing behind. On a database server over loopback the road takes at most three
// times as long as in SQLite files, with few round trips, and through a link that adds a millisecond to each
// round trip, as between two buildings, at most four times as long.

#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "history.h"
#include "platform/forms/desktop.h"
#include "platform/forms/prompter.h"
#include "platform/forms/window.h"
#include "platform/tables/database.h"
#include "rules/module.h"
#include "server_road.h"
#include "support/figures.h"
#include "support/test_firm.h"
#include "trade/module.h"
#include "ui/module.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmapCache>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <malloc.h>
#include <string>

namespace tavelorn::bench {
namespace {

constexpr int linesOfTheOrder = 20;
constexpr int itemRowsOfTheOldFirm = 1'000'000;
constexpr int documentsOpened = 500;

/// Nobody answers a benchmark: whatever it would ask or tell ends the run, with the text on the error output,
/// and takes the firms' folder with it.
class Unattended : public Prompter {
public:
    explicit Unattended(QString folder) : folder_(std::move(folder)) {}
    void clearNotice() override {}

private:
    [[noreturn]] void stop(const QString& text) const {
        std::fprintf(stderr, "The benchmark was asked: %s\n", qPrintable(text));
        QDir(folder_).removeRecursively();
        std::exit(2);
    }
    Answer showMessage(const Message& message) override { stop(message.text); }
    std::optional<QString> showLineDialog(const LineRequest& request) override { stop(request.prompt); }
    std::optional<QString> showFileDialog(const FileRequest& request) override { stop(request.title); }
    std::optional<Color> showColorDialog(Color) override { stop("a colour"); }
    std::optional<QString> showTextEditor(const TextRequest& request) override { stop(request.title); }
    QString showNotice(const QString&, std::chrono::milliseconds, bool) override { return {}; }

    QString folder_;
};

/// What opening and closing documents leave behind: windows and working copies.
int leftBehind() {
    return int(Window::all().size() + Database::temporary().tables().size());
}

/// What this process has allocated and not freed, but for the pictures of painted controls that Qt keeps, up
/// to a limit, in a cache of its own.
double heapKilobytes() {
    QPixmapCache::clear();
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / 1024;
}

struct Openings {
    double heapGrowthKilobytes;
    int leftBehind;
};

/// Opens stored invoices one by one in their window, and closes it again. The first rounds fill what caches
/// there are; each later round of the same invoices must then leave the memory as it found it, and the least
/// growth of those rounds counts. Qt's hash tables of live objects (all widgets, their accessible
/// interfaces) keep the storage that a part of a table has once needed; as new objects fall into other parts
/// each time, the tables grow now and then by a step of a hundred bytes or so, less and less often, to less
/// than a kilobyte in all over a dozen rounds. What leaks grows in every round.
Openings openAndClose(const Database& firm, const DocumentNumber& lastInvoice) {
    session().gpathf = firm.folder();
    const auto openAll = [&] {
        for (int back = 0; back < documentsOpened; ++back) {
            const DocumentNumber invoice(lastInvoice.module(), lastInvoice.unit(),
                                         lastInvoice.serial() - back);
            const std::shared_ptr<Window> window = openDocument(invoice);
            if (!window)
                throw Error("The invoice " + invoice.text() + " did not open.");
            processPending();
            window->close();
            processPending();
            // Closed by a click, a window is deleted as soon as the event loop runs again; closed from here,
            // outside any event, only when asked.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    constexpr int warmingRounds = 2;
    constexpr int measuredRounds = 3;
    const int before = leftBehind();
    for (int round = 0; round < warmingRounds; ++round)
        openAll();
    double leastGrowth = std::numeric_limits<double>::max();
    for (int round = 0; round < measuredRounds; ++round) {
        const double warm = heapKilobytes();
        openAll();
        leastGrowth = std::min(leastGrowth, heapKilobytes() - warm);
    }
    return {leastGrowth, leftBehind() - before};
}

} // namespace
} // namespace tavelorn::bench

/// bench_road [item rows of the old firm, 40000 at least, so that it has the 500 invoices to open]
int main(int argc, char** argv) {
    using namespace tavelorn;
    using namespace tavelorn::bench;

    TemporaryFolder::placeAllIn("/var/tmp"); // on a disk, which /tmp may not be
    const Desktop desktop;
    const TestFirm firm({registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade});
    Unattended nobody(firm.path());
    const PrompterScope unattended(nobody);
    constexpr int trips = 15;
    if (isServerRoad(argc, argv))
        return travelHere(firm.database(), linesOfTheOrder);
    Database& old = firm.database().copyTo("STARA\\");

    OrderRoad young(firm.database(), linesOfTheOrder);
    young.travel();
    const std::clock_t start = std::clock();
    const double roadMilliseconds = 1000 * seconds([&] { young.travel(); }, trips);
    // What the trip costs this process, however busy the machine is with others
    const double processorMilliseconds = 1000.0 * double(std::clock() - start) / CLOCKS_PER_SEC / trips;
    const int itemRowsOfTheRoad = itemRowsOfATrip(young);
    const std::optional<ServerRoads> server = travelOnServer(trips, [&] { young.travel(); });

    OrderRoad aged(old, linesOfTheOrder);
    const int itemRows = writeTrips(aged, argc > 1 ? std::stoi(argv[1]) : itemRowsOfTheOldFirm);
    std::fprintf(stderr, "The old firm's documents have %d item rows.\n", itemRows);
    const OrderTrip last = aged.travel();
    const double against = ratio([&] { aged.travel(); }, [&] { young.travel(); }, 15);
    const Openings openings = openAndClose(old, last.invoice);
    const double peak = peakMegabytes();

    report("road_ms", roadMilliseconds, 250);
    report("road_processor_ms", processorMilliseconds, 250);
    report("road_1000000_item_rows_against_new_firm", against, 1.5);
    report("road_1000000_item_rows_megabytes", peak, 200);
    report("documents_500_opened_again_heap_growth_kilobytes", openings.heapGrowthKilobytes, 0);
    report("documents_500_opened_left_behind", openings.leftBehind, 0);
    if (server) {
        report("road_server_ms", server->loopback.milliseconds, 3 * 250);
        report("road_server_ratio", server->loopback.ratio, 3);
        report("road_server_round_trips", server->loopback.roundTrips, 60);
        report("road_server_round_trips_per_item_row", server->loopback.roundTrips / itemRowsOfTheRoad, 30);
        report("road_server_link_ms", server->link.milliseconds, 4 * 250);
        report("road_server_link_ratio", server->link.ratio, 4);
    }
    return exitStatus();
}
