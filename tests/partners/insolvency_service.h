#pragma once

#include "core/context/session.h"
#include "partners/module.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "support/editors_test.h"
#include "support/loopback_servers.h"

#include <memory>

namespace tavelorn {

/// The results of the feed in the service's envelope, as its answer comes.
inline QString envelope(const QString& results) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soapenv:Envelope><soapenv:Body>"
           "<ns:getIsirPub0012Response><ns:return>" +
           results + "</ns:return></ns:getIsirPub0012Response></soapenv:Body></soapenv:Envelope>";
}

/// The insolvency register's service on a server of the tests, which the installation reaches over TLS, on
/// the working date 25.3.2009.
struct InsolvencyService : EditorsTest {
    InsolvencyService() : EditorsTest(registerPartners) {
        makeFolder("isir");
        server = std::make_unique<WebServer>("isir", true);
        writeText("tavelorn.ini", QString("<ISIRHOST>127.0.0.1:%1</ISIRHOST><CACERTS>%2</CACERTS>\n")
                                          .arg(server->port())
                                          .arg(server->caFile()) +
                                      readText("tavelorn.ini"));
        session().gdatum = Date(2009, 3, 25);
    }
    /// What the service answers when asked for the events after the one of the id.
    void answerText(int after, const QString& text) {
        writeBytes(QString("isir/getIsirPub0012@long_1=%1").arg(after), text.toUtf8());
    }
    /// A run of the mirror, as its menu entry starts it.
    void run() {
        user.start([] { registry().call("GENIREJSTRIK"); });
    }
    /// How many times the service was asked for the events after the one of the id.
    int asked(int after) const {
        return server->requests().count(QString("getIsirPub0012?long_1=%1 ").arg(after));
    }

    std::unique_ptr<WebServer> server;
};

} // namespace tavelorn
