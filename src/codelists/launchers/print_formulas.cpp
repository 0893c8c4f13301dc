#include "codelists/launchers/print_tables.h"

#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/values/array.h"

namespace tavelorn {
namespace {

const QString temporaryIndex = "GENIDX";

/// Orders a table by a formula for a print or a window, over the rows of its filter that meet the condition.
bool GENIDX(const QString& key, const QString& condition, const QString& alias) {
    Cursor* rows = nullptr;
    if (alias.trimmed().isEmpty()) {
        rows = workAreas::find(workAreas::selected());
    } else if ((rows = workAreas::find(alias.trimmed()))) {
        const Order before = rows->order();
        const bool ownIndex = before.tag.compare(temporaryIndex, Qt::CaseInsensitive) == 0;
        if (!ownIndex)
            variables::assign("PuvodniTrideni", before.tag);
    }
    // The filter stays on the table, so the index need not repeat it.
    if (rows)
        rows->addIndex(temporaryIndex, Formula(key), Formula(condition));
    return true;
}

bool DELIDX(const QString& alias) {
    const bool byAlias = !alias.trimmed().isEmpty();
    Cursor* rows = workAreas::find(byAlias ? alias.trimmed() : workAreas::selected());
    if (!rows)
        return true;
    rows->removeIndex(temporaryIndex);
    if (const std::optional<Value> order = variables::find("PuvodniTrideni"); byAlias && order) {
        if (order->is(ValueType::Text) && !order->text().trimmed().isEmpty())
            rows->orderBy(order->text().trimmed());
        variables::release("PuvodniTrideni");
    }
    return true;
}

/// The sums of DEVCASTKA of the selected table, one for each `_pocrad` rows, or one for all.
bool GENBPDEVCASTKY() {
    const Cursor* current = workAreas::find(workAreas::selected());
    std::vector<Value> sums{Value(Decimal())};
    const int block = variables::find("_pocrad").value_or(Value(0)).as<int>();
    if (current) {
        Cursor rows = current->clone();
        int counted = 0;
        for (bool more = rows.top(); more; more = rows.next()) {
            if (block > 0 && counted++ == block) {
                sums.emplace_back(Decimal());
                counted = 1;
            }
            sums.back() = Value(sums.back().number() + rows.record().value("devcastka").number());
        }
    }
    variables::assign("_bpdevcastky", Value(Array(std::move(sums))));
    return true;
}

bool SETSKUPTISK(const QString& group) {
    variables::assign("SKUP_TISK", group);
    return true;
}

/// One output for each partner, mailed to the address that the kind names, or faxed to the number.
bool EMAILTO(const QString& kind, const Value& automatic) {
    variables::assign("SKUP_TISK", "PRKOD");
    variables::assign("EMAIL_AUTO", !automatic.isEmpty());
    static const std::pair<const char*, const char*> addresses[]{
        {"E1", "ALLTRIM(EMAIL)"},
        {"E2", "ALLTRIM(EMAIL1)"},
        {"E3", "ALLTRIM(EMAIL2)"},
        {"T1", "'FAX:' + ALLTRIM(TEL2)"},
        {"T2", "'FAX:' + ALLTRIM(TELEFON1)"},
        {"T3", "'FAX:' + ALLTRIM(TELEFON2)"},
    };
    for (const auto& [code, address] : addresses) {
        if (kind.trimmed().toUpper() == code) {
            // The text of a formula of ours that looks the row's partner up; no value is part of it.
            variables::assign(
                "URCI_ADRESU",
                QString("VRATSBPOLE('OBPRTN' + gdoakt, 'partner', PRNO + PRKOD, \"%1\")").arg(address));
            return true;
        }
    }
    if (!variables::exists("URCI_ADRESU"))
        variables::assign("URCI_ADRESU", false);
    return true;
}

bool EMAILTOEND() {
    for (const char* name : {"SKUP_TISK", "EMAIL_AUTO", "URCI_ADRESU"})
        variables::release(name);
    return true;
}

} // namespace

void registerPrintFormulas(Registry& names) {
    names.routine("GENIDX", [](QString key, std::optional<QString> condition, std::optional<QString> alias) {
        return GENIDX(key, condition.value_or(""), alias.value_or(""));
    });
    names.routine("DELIDX", [](std::optional<QString> alias) { return DELIDX(alias.value_or("")); });
    names.routine("GENBPDEVCASTKY", &GENBPDEVCASTKY);
    names.routine("DELBPDEVCASTKY", [] {
        variables::release("_bpdevcastky");
        return true;
    });
    names.routine("SETSKUPTISK", &SETSKUPTISK);
    names.routine("EMAILTO", [](QString kind, std::optional<Value> automatic) {
        return EMAILTO(kind, automatic.value_or(Value("")));
    });
    names.routine("EMAILTOEND", &EMAILTOEND);
}

} // namespace tavelorn
