#include "shell/start/exchange_modes.h"

#include "core/access/known_users.h"
#include "core/access/secrets.h"
#include "core/context/settings.h"
#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "core/exchange_client.h"
#include "core/messages.h"
#include "handles/symain.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "shell/application/yksystem.h"
#include "shell/attempt.h"

namespace tavelorn {
namespace {

// The exchange keeps its connection in this public variable.
const QString connection = "tcp_comm_obj";
constexpr int connectedState = 7;

bool isServerNamed() {
    return !exchangeSetting("TCPPort").isEmpty() && !exchangeSetting("TCPSrv").isEmpty();
}

/// The second parameter may name another firm than the settings file does.
int firmToServe(StartParameters& parameters) {
    const int given = std::exchange(parameters.InTypSpusteniPrg, {}).toInt();
    return given != 0 && openTable(symain::table, "fino").seek(given) ? given
                                                                      : exchangeSetting("Firma").toInt();
}

void serve() {
    const int firmPort = firmRow()[symain::dataport];
    const Value port = firmPort != 0 ? Value(firmPort) : Value(exchangeSetting("TCPPort"));
    bool stop = false;
    const Scope lent{Variable::boundTo("g_system_stop", stop)};
    // The server also returns after an error of its own, and is then started again.
    while (!stop && session().gbeh)
        registry().call("datacomm", {"S", port, "", 0, exchangeSetting("LogFile")});
}

} // namespace

QString exchangeSetting(const QString& key) {
    return readSetting("tcp_comm.ini", key).trimmed();
}

void runExchangeClient(yksystem& application) {
    application.adduser();
    joinExchangeServer(application);
    application.run(FirstLogin::Done);
}

void joinExchangeServer(yksystem& application) {
    application.tcp_client = isServerNamed();
    bool connected = false;
    // A client that cannot reach its server stays a client: saving into its own tables would give rows that
    // the server's answers later overwrite, so its saves are refused and the user is told each time.
    attempt([&] { connected = VRAT_TCP_STATUS(); });
    if (connected && application.isLoggedIn())
        attempt([] { askExchangeServer("CISLAKT", {}, "CISLZPR"); });
}

void runExchangeServer(yksystem& application) {
    const QString name = exchangeSetting("Uzivatel");
    const int firm = firmToServe(application.parameters);
    if (name.isEmpty() || firm == 0)
        return;

    attempt([&] {
        const std::vector<Record> rows =
            findUserRows(name, settingSecret("tcp_comm.ini", "Heslo", EarlierSetting::Scrambled), firm);
        if (rows.empty())
            Chyba("SYSTEM", 3);
        else if (application.adduser(rows.front()))
            serve();
    });
}

bool VRAT_TCP_STATUS() {
    if (!yksystem::running() || !yksystem::running()->tcp_client)
        return false;
    // A connection that the server dropped, as when it was restarted, is made anew.
    if (isServerNamed() &&
        (!variables::exists(connection) || Formula("tcp_comm_obj.cln.state").evaluate() != connectedState))
        registry().call("datacomm", {"C", exchangeSetting("TCPPort"), exchangeSetting("TCPSrv")});
    return variables::exists(connection) && Formula("tcp_comm_obj.cln.state").evaluate() == connectedState;
}

void ZAVRI_TCP_OBJ() {
    for (const QString socket : {".cln", ".ucho"}) {
        if (typeOf(connection + socket) == ValueType::Object)
            runCommand(connection + socket + ".close()");
    }
    variables::release(connection);
}

} // namespace tavelorn
