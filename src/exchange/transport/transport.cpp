#include "exchange/transport/transport.h"

#include "core/access/known_users.h"
#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/context/settings.h"
#include "core/context/unit.h"
#include "core/exchange_client.h"
#include "exchange/transport/change_exports.h"
#include "exchange/transport/client.h"
#include "exchange/transport/exchange_log.h"
#include "exchange/transport/exchange_tls.h"
#include "exchange/transport/message_processing.h"
#include "exchange/transport/message_text.h"
#include "exchange/transport/server.h"
#include "exchange/transport/server_replies.h"
#include "exchange/transport/server_store.h"
#include "exchange/transport/wire.h"
#include "handles/sylusk.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/values/error.h"

namespace tavelorn {
namespace {

const QString exchangeObject = "tcp_comm_obj";

/// For as long as it lives, rights are asked for (and rows stamped with) the user who sent the message.
class ActingUser {
public:
    explicit ActingUser(const QString& user)
        : user_(std::exchange(session().gaktjmeno, user)),
          templates_(std::exchange(session().gvzorpris, templatesOf(user, session().gfino))) {}
    ~ActingUser() {
        session().gaktjmeno = user_;
        session().gvzorpris = templates_;
    }
    ActingUser(const ActingUser&) = delete;
    ActingUser& operator=(const ActingUser&) = delete;

private:
    QString user_;
    QStringList templates_;
};

/// The firm that the server process logged in to.
class LoggedInFirm : public ServedFirm {
public:
    std::optional<QString> userOf(const QString& name, const QString& password) override {
        const std::vector<Record> rows = findUserRows(name, password, session().gfino);
        if (rows.empty())
            return std::nullopt;
        const auto admitted =
            std::ranges::find_if(rows, [](const Record& row) { return loginRefusal(row) == 0; });
        return (admitted == rows.end() ? rows.front() : *admitted)[sylusk::jmeno];
    }
    bool admits(const QString& user) override {
        // As at the login window: a blocked user, or one whom the exclusive mode keeps out, is not let in.
        // The row is read anew each time, as the administrator or another user's request may change it at any
        // time.
        Cursor row = openTable(sylusk::table, "jmeno");
        return row.seek(user, session().gfino) && loginRefusal(row.record()) == 0;
    }
    bool mayExchange(const QString& user) override {
        const ActingUser acting(user);
        return Ispris("TCPPRACE", {"SY"});
    }
    bool mayStop(const QString& user) override {
        const ActingUser acting(user);
        return Ispris("TCPSTOP", {"SY"});
    }
    void process(const QString& user, const QString& message, const QString& answerFile) override {
        const ActingUser acting(user);
        registry().call("ZPRAC_XML_SOUBOR", {message, answerFile, 1});
    }
};

/// A number, or a text of digits; anything else, or 0, gives the fallback.
int numberOr(const Value& value, int fallback) {
    int number = 0;
    if (value.type() == ValueType::Number)
        number = value.as<int>();
    else if (value.type() == ValueType::Text)
        number = value.text().trimmed().toInt();
    return number > 0 ? number : fallback;
}

QString textOf(const Value& value) {
    return value.type() == ValueType::Text ? value.text().trimmed() : QString();
}

/// What `TCPZpravaMaxMB` of tcp_comm.ini sets as the most that a message may unpack to; it may only lower
/// the server's own bound, which stays far below the memory at which a run ends.
qint64 longestMessageSet(qint64 bound) {
    const qint64 megabytes = readSetting("tcp_comm.ini", "TCPZpravaMaxMB").trimmed().toLongLong();
    return megabytes > 0 && megabytes < bound >> 20 ? megabytes << 20 : bound;
}

void stopFlagged() {
    if (std::optional<Value> flag = variables::find("g_system_stop");
        flag && flag->type() == ValueType::Logical)
        variables::assign("g_system_stop", true);
}

void serve(quint16 port) {
    bool stop = false;
    LoggedInFirm firm;
    ServerSettings settings{port, asFolder(session().gpathf) + "TCPCOMM\\"};
    settings.longestMessage = longestMessageSet(settings.longestMessage);
    try {
        settings.tls = exchangeServerIdentity();
    } catch (const Error& failure) {
        // Without its certificate the server serves nobody rather than serving in clear.
        ZPRAC_COMM_ERROR(failure.message(), "datacomm, firma " + QString::number(session().gfino));
        return stopFlagged();
    }
    if (!runServer(firm, settings, stop)) {
        ZPRAC_COMM_ERROR("Port " + QString::number(port) + " nelze otevřít",
                         "datacomm, firma " + QString::number(session().gfino));
        stop = true;
    }
    if (stop)
        stopFlagged();
}

void connectClient(const QString& host, quint16 port, int timeout) {
    std::optional<TlsTrust> trust;
    QString fault;
    try {
        trust = exchangeServerTrust();
    } catch (const Error& failure) {
        fault = failure.message();
    }
    // A client that cannot tell its server stays a client that is not connected, and so saves nothing.
    auto client = std::make_shared<ExchangeClient>(host, port, timeout, trust);
    variables::publish(Variable(exchangeObject, Value(client)));
    if (!fault.isEmpty()) {
        ZapisText("C", "!! " + logTime() + " " + fault);
        return prompter().notify(fault, std::chrono::seconds(5));
    }
    const ExchangeLogin& login = exchangeLogin();
    if (client->connect(login.name, login.password))
        return;
    if (client->refusal().isEmpty())
        prompter().notify("Unable to Connect State  0", std::chrono::seconds(1));
    else
        prompter().notify(client->refusal(), std::chrono::seconds(5));
}

} // namespace

void registerTransport(Registry& names) {
    registerServerStore(names);
    registerServerReplies(names);
    names.routine("datacomm", [](const Value& type, const Value& port, const Value& host,
                                 const Value& timeout, const Value& log, const Value&, const Value&) {
        setDetailedLog(!log.isEmpty());
        const auto portNumber = quint16(numberOr(port, 21));
        if (textOf(type).toUpper() == u"S")
            return serve(portNumber);
        connectClient(textOf(host), portNumber, numberOr(timeout, 10));
    });
    names.routine("ZPRAC_XML_SOUBOR", [](const QString& message, const QString& answer, bool isText) {
        return ZPRAC_XML_SOUBOR(message, answer, isText);
    });
    names.routine("ZAPIS_DATA_DO_SB",
                  [](const QString& piece, bool sameLine) { ZAPIS_DATA_DO_SB(piece, sameLine); });
    names.routine("PORTTOCHAR", [](int port) { return PORTTOCHAR(port); });
    names.routine("CHARTOPORT", [](const QString& text) { return int(CHARTOPORT(text).value_or(0)); });
    names.routine("EXP_XML_CISL", [](const QString& reference, std::optional<QString> stem) {
        EXP_XML_CISL(reference, stem.value_or(""));
    });
    names.routine("EXP_XML_DENIK", [](const QString& reference) { EXP_XML_DENIK(reference); });
    names.routine("ZapisText", [](const QString& kind, const QString& entry) { ZapisText(kind, entry); });
}

} // namespace tavelorn
