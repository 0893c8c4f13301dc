// Logs in as the administrator through the real shell, as another workstation would, and transfers payments
// from the lines it reads: "prepare <paying> <paid>" proposes a transfer and answers its amount, "save" saves
// it and answers "saved" or "refused" with the message that the user was shown.

#include "bank/payments/transfer_saving.h"
#include "handles/sypohb.h"
#include "support/workstation_login.h"

#include <iostream>

using namespace tavelorn;

int main(int, char**) {
    Workstation station(Date(2026, 3, 16), AnsweringUser::Answers::FirstButton);
    if (!station.loggedIn())
        return 1;
    AnsweringUser& user = station.user;

    std::optional<EditedDocument> transfer;
    for (std::string line; std::getline(std::cin, line);) {
        const QStringList words = QString::fromStdString(line).split(u' ');
        if (words.value(0) == "prepare") {
            transfer.emplace(newPaymentTransfer(Unit(session().firm(), "UP", "01"),
                                                DocumentNumber(words.value(1)),
                                                DocumentNumber(words.value(2))));
            std::cout << Decimal(transfer->header()[sypohb::devcastka]).toString().toStdString() << std::endl;
        } else if (words.value(0) == "save" && transfer) {
            user.last().clear();
            const bool saved = paymentTransferSaving().save(*transfer).saved();
            std::cout << (saved ? "saved" : "refused ") << user.last().simplified().toStdString()
                      << std::endl;
        } else {
            break;
        }
    }
    return station.logOut();
}
