#include "cards/prepress/processing_time_window.h"

#include "cards/prepress/dtp_charge.h"
#include "cards/prepress/project_hours.h"
#include "cards/records/operation_records.h"
#include "cards/records/operation_save.h"
#include "core/writes/guarded_transaction.h"
#include "handles/vypreb.h"

namespace tavelorn {
namespace {

const Operation preparation("DTP");

constexpr int noProcessingTimeMessage = 82;

const QString dtpMinutesCode = "DTP-DOBADTP";
const QString tradeMinutesCode = "DTP-DOBAOBCH";
const QString proofsCode = "DTP-POCKOR";
const QString verificationCode = "DTP-OKOR";

} // namespace

stkorvadoba::stkorvadoba(const EntryCall& call)
    : stkorvabase(call, {.caption = "Zadání doby zpracování", .lokace = "DT"}) {}

Layout stkorvadoba::entries() {
    return Column{
        Form{
            headings(),
            {"Doba zprac.\\<zákazník(v min.)", countField("rezie0", rezie0_, minutesMask),
             totalField("rezie1", rezie1_, minutesMask)},
            {"Doba zprac.\\<DTP(v min.)", countField("dtp0", dtp0_, minutesMask),
             totalField("dtp1", dtp1_, minutesMask)},
            {"Doba zprac.\\<obchod(v min.)", countField("obch0", obch0_, minutesMask),
             totalField("obch1", obch1_, minutesMask)},
            {"Počet \\<korektur", countField("kor0", kor0_, minutesMask),
             totalField("kor1", kor1_, minutesMask)},
        },
        Form{{field("okor", okor_).caption("O\\<věřovací korektura")}},
    };
}

void stkorvadoba::nuluj() {
    for (Decimal* value : {&rezie0_, &rezie1_, &dtp0_, &dtp1_, &obch0_, &obch1_, &kor0_, &kor1_})
        *value = 0;
    okor_ = false;
    clearShift();
}

void stkorvadoba::plndata() {
    nuluj();
    if (!hasOrder())
        return;
    // Exact codes: the customer's minutes leave out the DTP and the trade minutes that begin with them.
    rezie1_ = recordedTotal(unit(), order(), customerMinutesCode);
    dtp1_ = recordedTotal(unit(), order(), dtpMinutesCode);
    obch1_ = recordedTotal(unit(), order(), tradeMinutesCode);
    kor1_ = recordedTotal(unit(), order(), proofsCode);
    Cursor records = openRecords(unit(), "DOKLAD");
    okor_ = records.seek(order(), verificationCode);
}

bool stkorvadoba::uloz() {
    if (rezie0_.isZero() && dtp0_.isZero() && obch0_.isZero()) {
        refuse(noProcessingTimeMessage);
        return false;
    }
    if (!hasShift())
        return false;
    const Decimal minutes = rezie0_ + dtp0_ + obch0_;
    const OperationSave save{
        .order = order(),
        .location = lokace(),
        .records = {.operation = preparation,
                    .measures = {{customerMinutesCode, rezie0_},
                                 {dtpMinutesCode, dtp0_},
                                 {tradeMinutesCode, obch0_},
                                 {proofsCode, kor0_},
                                 {verificationCode, okor_ ? Decimal(1) : Decimal()}},
                    .booking = booking()},
        .lines =
            [this, minutes](OrderLines& lines) {
                // Priced by the customer's minutes, as the customer's price list by quantity has it; the
                // prepress books its overhead at its own location, the target too.
                for (const QString& code : {kodvrez(), kodsrez()}) {
                    if (const std::optional<Decimal> price = lines.workPrice(code, rezie0_))
                        lines.addWork(code, *price, minutes, {lokace(), lokace()});
                }
            },
    };
    // The charge on the customer's document counts the records of this save, and goes with them: a charge
    // that is refused takes the records and the overhead back, so that saving again counts nothing twice.
    GuardedTransaction transaction(unit().firm());
    if (!saveOperation(unit(), save).saved())
        return false;
    const Decimal hours = billableHours(projectMinutes(unit(), dokldata()));
    const Decimal included = includedHours(unit(), dokldata());
    const DtpCharge charge{.document = linkedDocument(dokldata()),
                           .workCode = koddtp,
                           .location = lokace(),
                           .hours = hours > included ? hours - included : Decimal(),
                           .minutes = rezie0_};
    if (!chargeDtpHours(unit(), charge).ok())
        return false;
    transaction.commit();
    return true;
}

} // namespace tavelorn
