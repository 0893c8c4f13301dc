#include "core/exchange_client.h"

#include "core/context/session.h"
#include "platform/files/files.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"

namespace tavelorn {
namespace {

void send(const QString& command, const QString& data) {
    Formula("tcp_comm_obj.posli(command, '', data)").with("command", command).with("data", data).evaluate();
}

ExchangeLogin remembered;

} // namespace

void rememberExchangeLogin(const QString& name, const QString& password) {
    remembered = {name, password};
}

const ExchangeLogin& exchangeLogin() {
    return remembered;
}

bool isExchangeClient() {
    // Asking for the state makes the exchange object of a client the first time; it stays, connected or not,
    // so that a client whose server is away refuses to save rather than writing rows of its own.
    if (!registry().hasRoutine("VRAT_TCP_STATUS"))
        return false;
    registry().call("VRAT_TCP_STATUS");
    return variables::exists("tcp_comm_obj");
}

bool askExchangeServer(const QString& type, const Value& subject, const QString& replyType) {
    return exchangeServerReply(type, subject, replyType).has_value();
}

std::optional<QString> exchangeServerReply(const QString& type, const Value& subject,
                                           const QString& replyType) {
    // A client whose server is away gets no answer; its save is refused and the window stays.
    if (!registry().call("VRAT_TCP_STATUS").logical())
        return std::nullopt;
    const QString file = "TCPCOMM\\" + session().gaktzamek + "IN.XML";
    makeFolder("TCPCOMM");
    removeFile(file);
    std::vector<Value> arguments{file, type};
    if (!subject.isEmpty())
        arguments.push_back(subject);
    registry().call("GENER_XML", std::move(arguments));
    const QString request = readText(file);
    if (request.isEmpty())
        return std::nullopt;

    const Scope lent{{"commreference", Value("")}};
    send("SEND", request);
    if (lent["commreference"].isEmpty())
        return std::nullopt;
    send("RECI " + lent["commreference"].text(), {});
    const Value reply = Formula("tcp_comm_obj.data2").evaluate();
    if (reply.isEmpty())
        return std::nullopt;
    registry().call("GENER_XML", {1, replyType, reply});
    return reply.text();
}

QString VraceneIDDokladu(const QString& reply) {
    const QString marker = "<DOKLADID=";
    const qsizetype at = reply.indexOf(marker);
    const qsizetype quote = at < 0 ? -1 : reply.indexOf(u'"', at + marker.size());
    return quote < 0 ? QString() : reply.mid(quote + 1, 12).trimmed();
}

} // namespace tavelorn
