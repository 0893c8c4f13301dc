// Logs in as the administrator through the real shell, as another workstation would, and writes payment
// orders of BP01 from the lines it reads: "prepare <layout> <paid>" fills a new order of that layout as
// choosing the paid document fills it and answers its amount; "check" runs the save's checks and answers
// "passed" or "refused"; "write" writes it as the save does after its checks, and "save" does both, each
// answering "saved" or "refused", with the message that the user was shown.

#include "bank/orders/order_saving.h"
#include "documents/framework/document_opening.h"
#include "handles/sypohb.h"
#include "support/workstation_login.h"

#include <iostream>

using namespace tavelorn;

namespace {

/// A new order and how its layout saves it.
struct NewOrder {
    NewOrder(const Unit& orders, OrderLayout layout, const DocumentNumber& paid)
        : document(orders), layout(layout) {
        nactinova(document);
        Record& order = document.header();
        order.set(sypohb::lident, 1);
        state.omodul = paid.module();
        state.ojednno = paid.unit();
        state.iodoklad = true;
        state.otyp = paidKindOf(paidModuleRow(paid.module()), layout);
        Cursor headers = openHeaders(*Unit::of(orders.firm(), paid));
        if (headers.seek(paid))
            takePaidDocument(orders, order, state, headers.record(), orders.homeCurrency(), layout);
        balance = accountBalance(orders, {});
    }

    DocumentSaving saving() const {
        return layout == OrderLayout::First ? paymentOrderSaving(state, balance) : secondLayoutSaving();
    }

    EditedDocument document;
    OrderLayout layout;
    PaidState state;
    Decimal balance;
};

} // namespace

int main(int, char**) {
    Workstation station(Date(2026, 3, 2), AnsweringUser::Answers::FirstButton);
    if (!station.loggedIn())
        return 1;
    AnsweringUser& user = station.user;

    std::optional<NewOrder> order;
    const auto answer = [&user](bool done, const char* yes) {
        std::cout << (done ? yes : "refused") << " " << user.last().simplified().toStdString() << std::endl;
    };
    for (std::string line; std::getline(std::cin, line);) {
        const QStringList words = QString::fromStdString(line).split(u' ');
        user.last().clear();
        if (words.value(0) == "prepare") {
            const OrderLayout layout = words.value(1) == "2" ? OrderLayout::Second : OrderLayout::First;
            order.emplace(Unit(session().firm(), "BP", "01"), layout, DocumentNumber(words.value(2)));
            std::cout << Decimal(order->document.header()[sypohb::devcastka]).toString().toStdString()
                      << std::endl;
        } else if (words.value(0) == "check" && order) {
            answer(order->saving().check(order->document) == 0, "passed");
        } else if (words.value(0) == "write" && order) {
            answer(order->saving().write(order->document).saved(), "saved");
        } else if (words.value(0) == "save" && order) {
            answer(order->saving().save(order->document).saved(), "saved");
        } else {
            break;
        }
    }
    return station.logOut();
}
