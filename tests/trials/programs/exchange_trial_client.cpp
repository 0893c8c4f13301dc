// A client installation of the exchange trial, in the folder that it runs in, whose tcp_comm.ini names the
// trial's server: exchange_trial_client <user> <seconds> <seed> <log file>. It logs in as that user, says
// "ready" (or "told: " and what its login showed), and for that many seconds enters issued invoices of one
// to three items in their window and saves each through the server. A save that is refused, or that the
// server never answered, is saved again from the same open window, as a user would, until it is told
// "saved" or the time is up. It logs each document as a line, and at the end says "done <saved> <untold>".
//   told <marker> <number>   told saved under that number; the marker is the header's contact person
//   sale <number> <items> <total>   what the window held when it was told so, for the judge
//   refused <marker> <told>  the first refusal of its save, with what the user was told
//   untold <marker>          never told saved: the server may or may not have it, but once at most

#include "core/context/unit.h"
#include "core/exchange_client.h"
#include "documents/framework/basedoklad.h"
#include "documents/framework/document_windows.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "platform/files/paths.h"
#include "platform/forms/desktop.h"
#include "platform/values/running_clock.h"
#include "shell/start/exchange_modes.h"
#include "support/trials/trial_firm.h"
#include "support/workstation_login.h"

#include <QFile>
#include <QTemporaryDir>

#include <iostream>
#include <thread>

using namespace tavelorn;

namespace {

void say(const QString& line) {
    std::cout << line.toStdString() << std::endl;
}

/// The offscreen platform complains of every window that the login raises.
void quietPlatform() {
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && !text.startsWith("This plugin does not support"))
            std::cerr << text.toStdString() << std::endl;
    });
}

std::vector<Line> goods(std::mt19937& random) {
    std::vector<Line> lines;
    const int items = 1 + int(random() % 3);
    for (int item = 0; item < items; ++item)
        lines.push_back({QString("A%1").arg(1 + random() % 3), Decimal(1 + int(random() % 4)), 100});
    return lines;
}

} // namespace

int main(int count, char** arguments) {
    if (count < 5)
        return 2;
    runClockFrom(DateTime{trialDay, 9, 30, 0});
    quietPlatform();
    const QTemporaryDir runtime(startFolder() + "/runtime-XXXXXX");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const Desktop desktop;
    TrialListener listener;
    const QString user = arguments[1];
    const std::unique_ptr<yksystem> application = logInAsWorkstation(user);
    if (!application)
        return 1;
    // as the login window keeps them for the server; the trial's users have the administrator's password
    rememberExchangeLogin(user, "trimola");
    joinExchangeServer(*application);
    say(listener.heard.isEmpty() ? QString("ready") : "told: " + listener.heard.join(" / "));
    QFile log(arguments[4]);
    if (!log.open(QIODevice::Append | QIODevice::Text | QIODevice::Unbuffered))
        return 1;
    const auto write = [&log](const QString& line) { log.write((line + '\n').toUtf8()); };

    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::seconds(QString(arguments[2]).toInt());
    std::mt19937 random(QString(arguments[3]).toUInt());
    int saved = 0, untold = 0;
    for (int number = 1; Clock::now() < end; ++number) {
        const QString marker = QString("%1-%2").arg(user).arg(number);
        const auto window = std::dynamic_pointer_cast<basedoklad>(openNewDocument("FV", "01"));
        if (!window) {
            write("fault the window of a new invoice did not open: " + listener.heard.join(" / "));
            break;
        }
        EditedDocument& document = window->document();
        enterInvoice(document, goods(random));
        document.header().set(sypohb::kosoba, marker);
        bool told = false;
        int refusals = 0;
        while (!told && Clock::now() < end) {
            listener.heard.clear();
            told = window->ulozit();
            if (!told && refusals++ == 0)
                write("refused " + marker + " " + listener.heard.join(" / "));
            if (!told)
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        if (!told) {
            write("untold " + marker);
            ++untold;
            window->close();
            break;
        }
        const DocumentNumber stored = document.number();
        write("told " + marker + " " + stored.text());
        // The items that the window held, and the total of the copy that the server's answer left here.
        Cursor headers = openHeaders(document.unit());
        if (!headers.seek(stored))
            write("fault " + marker + " was told saved as " + stored.text() +
                  ", which this installation lacks");
        else
            write(QString("sale %1 %2 %3")
                      .arg(stored.text())
                      .arg(document.items().twin().showDeleted(false).all().records().size())
                      .arg(headers[sypohb::devcastka].toString()));
        ++saved;
    }
    say(QString("done %1 %2").arg(saved).arg(untold));
    return 0;
}
