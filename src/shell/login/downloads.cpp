#include "shell/login/downloads.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/context/settings.h"
#include "core/messages.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "shell/attempt.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

QString rateRequest(const QString& host) {
    const QStringList lines{
        "GET https://" + host + "/cs/financni_trhy/devizovy_trh/kurzy_devizoveho_trhu/rok.txt?rok=" +
            zeroPadded(session().gdatum.year(), 4) + " HTTP/1.1",
        "Host: " + host,
        "Content-Type: text/xml; charset=windows-1250",
        "Content-Length: 0",
    };
    return lines.join("\r\n") + "\r\n\r\n";
}

void downloadRates() {
    const QString request = "cnb.dat", answer = "CNBKURZY.TXT";
    const QString setHost = installationSetting("CNBHOST").trimmed();
    const QString host = setHost.isEmpty() ? "www.cnb.cz" : setHost;
    const WebProxy proxy = webProxy();

    writeText(request, rateRequest(host));
    const auto tidy = qScopeGuard([&] { guarded([&] { removeFile(request); }); });
    bool fetched = false;
    {
        // Everybody can read the start folder, so XMLCLNT gets this line in memory and adds it as it sends.
        const Scope lent{{"proxyautorizace", Value(proxy.authorization)}};
        const bool direct = proxy.host.isEmpty();
        fetched =
            registry()
                .call("XMLCLNT", {direct ? host : proxy.host, direct ? 443 : proxy.port, request, answer})
                .logical();
    }
    // What a failed exchange left behind is not the bank's list, and rates from it would value documents.
    if (!fetched) {
        const Scope lent{{"server", host}};
        Chyba("KURZYCNB", 2);
        return;
    }
    registry().call("IMPROKURZYCNB", {answer});
}

} // namespace

void downloadAtLogin() {
    const RightPlace system{.module = "SY", .unit = "00"};
    if (Ispris("AUTOKURZ", system))
        attempt(downloadRates);
    // The file stops the mirror on an installation that keeps no copy of the register.
    if (Ispris("IREJ", system) && !fileExists("MAIN\\IREJST00"))
        attempt([] { registry().call("GENIREJSTRIK"); });
}

} // namespace tavelorn
