#include "documents/checks/home_amounts.h"

#include "core/access/rights.h"
#include "documents/fields/header/header_context.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "pricing/amounts/currency.h"

namespace tavelorn {
namespace {

/// A line of the invoice and its home amounts, first as it converts on its own.
struct Line {
    RecordNumber number;
    Record item;
    Decimal net, vat;
};

/// The lines of one VAT code, with what their base and VAT in the document's currency are worth.
struct Code {
    QString code;
    Decimal net, vat;
    std::vector<Line*> lines;
};

/// A line that pays an open item, or settles an exchange difference in crowns alone, is worth what it says.
bool keepsItsHomeAmount(const Record& item) {
    return item[skuchb::saldo].text().size() == DocumentNumber::width || item[skuchb::typ] == u"KR";
}

/// The line whose amount is the largest, which a heller changes least.
Line& largest(const Code& code, Decimal Line::*amount) {
    return **std::ranges::max_element(code.lines, {}, [&](const Line* line) { return (line->*amount).abs(); });
}

/// The lines' own conversions add up to the code's figures once the largest line takes what is left.
void settleCode(const Code& code) {
    Decimal net = code.net, vat = code.vat;
    for (const Line* line : code.lines) {
        net -= line->net;
        vat -= line->vat;
    }
    largest(code, &Line::net).net += net;
    largest(code, &Line::vat).vat += vat;
}

class HomeAmounts {
public:
    explicit HomeAmounts(EditedDocument& document)
        : document_(document), unit_(document.unit()), rows_(document.items().clone()) {
        rows_.setTest(nullptr);
    }

    void settle() {
        if (!readLines())
            return;
        Decimal total;
        std::vector<Code> codes;
        for (Line& line : lines_) {
            const Decimal net = line.item[skuchb::dcena] - line.item[skuchb::dcenadph];
            const Decimal vat = line.item[skuchb::dcenadph];
            line.net = home(net);
            line.vat = home(vat);
            Code& code = codeOf(codes, line.item[skuchb::dphkod]);
            code.net += net;
            code.vat += vat;
            code.lines.push_back(&line);
            total += line.item[skuchb::dcena];
        }
        Decimal rest = home(total);
        for (Code& code : codes) {
            code.net = home(code.net);
            code.vat = home(code.vat);
            rest -= code.net + code.vat;
        }
        std::ranges::max_element(codes, {}, [](const Code& code) { return code.net.abs(); })->net += rest;
        for (const Code& code : codes)
            settleCode(code);
        write();
    }

private:
    /// False when there is nothing to settle: no line, or none changed since the document was stored.
    bool readLines() {
        bool changed = false;
        for (bool more = rows_.top(); more; more = rows_.next()) {
            const Record& item = rows_.record();
            changed = changed || item[skuchb::zmena];
            if (!item[skuchb::zruseno] && !keepsItsHomeAmount(item))
                lines_.push_back({rows_.recordNumber(), item, {}, {}});
        }
        return changed && !lines_.empty();
    }

    Decimal home(Decimal amount) const {
        const Record& header = document_.header();
        return VRATCENU(unit_, amount, header[sypohb::mena], header[sypohb::kurzmn], 2);
    }

    static Code& codeOf(std::vector<Code>& codes, const QString& code) {
        const auto found = std::ranges::find_if(codes, [&](const Code& each) { return each.code == code; });
        return found != codes.end() ? *found : codes.emplace_back(Code{.code = code});
    }

    void write() {
        // Costs added to a received line's stock price stay on it.
        const bool keepsCosts = unit_.module() == u"FP" && isSupplierSide(document_);
        for (Line& line : lines_) {
            Record& item = line.item;
            const Decimal oldNet = item[skuchb::cena] - item[skuchb::cenadph];
            if (item[skuchb::cena] == line.net + line.vat && item[skuchb::cenadph] == line.vat)
                continue;
            if (keepsCosts && item.has(skuchb::skcena) && item[skuchb::skcena] != 0)
                item.add(skuchb::skcena, line.net - oldNet);
            item.set(skuchb::cena, line.net + line.vat).set(skuchb::cenadph, line.vat).set(skuchb::zmena, true);
            rows_.goTo(line.number);
            rows_.update(item);
        }
    }

    EditedDocument& document_;
    const Unit& unit_;
    Cursor rows_;
    std::vector<Line> lines_;
};

} // namespace

void settleHomeAmounts(EditedDocument& document) {
    const Record& header = document.header();
    if (!document.hasCopies() || document.typpol() != u"UCHB" || !header.has(sypohb::kurzmn))
        return;
    // Without a currency or a rate there is nothing to convert at.
    const bool foreign = !priceCurrency(document.unit(), header[sypohb::mena]).isEmpty();
    if (foreign && !header[sypohb::kurzmn].isZero() && !Ispris("PREPDCENY", placeOf(document.unit())))
        HomeAmounts(document).settle();
}

} // namespace tavelorn
