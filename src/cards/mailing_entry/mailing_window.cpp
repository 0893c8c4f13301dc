/*
 * Runs the entry of one order's personalisation and mailing, from showing what is already recorded
 * to saving a new entry. plndata clears the window, then fills the recorded totals and makes a
 * working copy of the order's lines, in which the user may raise quantities. The save draws on
 * both: the typed counts and minutes become records, and releasedLines turns the edited copy into
 * the lines to rewrite. Edits therefore stay in the copy until uloz hands them to saveOperation.
 */
#include "cards/mailing_entry/mailing_window.h"

#include "cards/records/operation_save.h"
#include "core/writes/working_copy.h"
#include "handles/skpzhb.h"

namespace tavelorn {
namespace {

const Operation mailing("PL");

// The number of the message that uloz passes to refuse when no good cards are typed.
constexpr int noGoodCardsMessage = 102;

} // namespace

stkorvamailpers::stkorvamailpers(const EntryCall& call)
    : stkorvabase(call, {.caption = "Personalizace a mailing", .reloadsRestoredOrder = true}),
      // In the order of their flags in the record of the good cards.
      flags_{{{"mail", "\\<Mailing", 'M'},
              {"tp1", "Termoprint \\<jednobarevný", 'T'},
              {"tpcmyk", "Termoprint \\<CMYK", 'C'},
              {"emb", "\\<Embosing", 'E'},
              {"kodmp", "Kódování M\\<P", 'P'},
              {"kodkcip", "Kódování kontakt.\\<čipů", 'K'},
              {"kodbcip", "Kódování bezkont.čip\\<ů", 'B'},
              {"laser", "\\<Laser tisk", 'L'}}} {}

// Each flag keeps its fixed place, so an undone operation must still write its "0". With mailing
// and laser printing done the code is "PL-KARTM000000L"; reordering flags_ would change the
// meaning of codes already recorded.
QString stkorvamailpers::cardsCode() const {
    QString code = mailing.code("KART");
    for (const Flag& flag : flags_)
        code += flag.done ? QChar::fromLatin1(flag.letter) : u'0';
    return code;
}

Layout stkorvamailpers::entries() {
    std::vector<Row> boxes;
    // Two flags make one row of the form, so flags_ must hold an even number of them, or flags_[i
    // + 1] runs past its end.
    for (std::size_t i = 0; i < flags_.size(); i += 2)
        boxes.push_back({field(flags_[i].name, flags_[i].done).caption(QString::fromUtf8(flags_[i].caption)),
                         field(flags_[i + 1].name, flags_[i + 1].done)
                             .caption(QString::fromUtf8(flags_[i + 1].caption))});
    boxes.push_back({field("pers", pers_).caption("Personali\\<zace karet"),
                     field("initcip", initcip_).caption("Inicializace či\\<pů")});
    return Column{
        Row{
            Form{
                headings(),
                {"Doba zpra\\<cování (v min.):", minutesField("rezie0", rezie0_),
                 totalField("rezie1", rezie1_, minutesMask)},
                {"Doba příp\\<ravy (v min.):", minutesField("pripr", pripr_),
                 totalField("pripr1", pripr1_, minutesMask)},
                {"Počet dobrých ka\\<ret", countField("sit0", sit0_), totalField("sit1", sit1_)},
                {"Počet zničených kar\\<et", countField("podp", podp_), totalField("podp1", podp1_)},
                {"Zničené o\\<bálky", countField("podpo", podpo_), totalField("podpo1", podpo1_)},
                {"Zničené \\<dopisy", countField("podpd", podpd_), totalField("podpd1", podpd1_)},
                {"Zničené př\\<íbaly", countField("podpp", podpp_), totalField("podpp1", podpp1_)},
            },
            Form(boxes),
        },
        grid("polozky").over(lines_).lines(6).columns(
            {column("Kód", skpzhb::kod).width(15), column("Popis", skpzhb::popis).width(40),
             column("Množství", skpzhb::mnoz).width(12).editable()}),
    };
}

// Drops the old copy first, so quantities edited but not saved are lost. Both kinds of copy get
// the same test below.
void stkorvamailpers::copyLines(bool ofOrder) {
    lines_.reset();
    lines_.emplace(ofOrder ? MkDoc(unit().open(skpzhb::table), "cislopz", {order()})
                           : MkDoc(unit().open(skpzhb::table), Order{"cislopz"}));
    // The order's product is made, not issued: the window never shows it or changes it.
    lines_->setTest([](const Record& line) { return !line[skpzhb::hlav]; });
    lines_->top();
}

// Resets the totals as well as the typed values and leaves an empty copy of the lines, so nothing
// of the previous order remains in the window.
void stkorvamailpers::nuluj() {
    for (Decimal* value : {&rezie0_, &rezie1_, &pripr_, &pripr1_, &sit0_, &sit1_, &podp_, &podp1_, &podpo_,
                           &podpo1_, &podpd_, &podpd1_, &podpp_, &podpp1_})
        *value = 0;
    for (Flag& flag : flags_)
        flag.done = false;
    pers_ = initcip_ = false;
    clearShift();
    copyLines(false);
}

// Clearing comes first, so that without an order the window stays empty instead of keeping the
// last one's totals.
void stkorvamailpers::plndata() {
    nuluj();
    if (!hasOrder())
        return;
    // The good cards are summed by the start of the code, because the flags after "PL-KART" differ
    // from entry to entry; the codes of destroyed pieces carry no flags and are matched whole.
    sit1_ = recordedTotalStartingWith(unit(), order(), mailing.code("KART"));
    podp1_ = recordedTotal(unit(), order(), mailing.code("ODPADK"));
    podpo1_ = recordedTotal(unit(), order(), mailing.code("ODPADO"));
    podpd1_ = recordedTotal(unit(), order(), mailing.code("ODPADD"));
    podpp1_ = recordedTotal(unit(), order(), mailing.code("ODPADP"));
    const Minutes recorded = recordedMinutes(unit(), order(), mailing);
    rezie1_ = recorded.processing;
    pripr1_ = recorded.preparation;
    copyLines(true);
}

std::vector<Record> stkorvamailpers::releasedLines() {
    std::vector<Record> released;
    if (!lines_)
        return released;
    for (const Record& line : lines_->all()) {
        // A line already covered by what is delivered and permitted is left untouched, so saving
        // again does not rewrite it.
        if (line[skpzhb::mnoz] <= line[skpzhb::dodano] + line[skpzhb::mnpovo])
            continue;
        // The permitted quantity is set, not increased: with 100 wanted, 30 delivered and 20
        // permitted, it becomes 70, and delivered and permitted together then make 100.
        Record rewritten = line;
        rewritten.set({{skpzhb::lokace, mailingStore},
                       {skpzhb::mnpovo, line[skpzhb::mnoz] - line[skpzhb::dodano]},
                       {skpzhb::mnblok, 0},
                       {skpzhb::mnreze, 0},
                       {skpzhb::mnobje, 0}});
        released.push_back(rewritten);
    }
    return released;
}

bool stkorvamailpers::uloz() {
    // An entry without good cards is refused, but a user who may correct goes on after the
    // message, for example to record destroyed pieces alone.
    if (sit0_.isZero()) {
        refuse(noGoodCardsMessage);
        if (!mayCorrect())
            return false;
    }
    if (!hasShift())
        return false;
    // Computed once, because the same code names both the measure of the good cards and the record
    // that carries the times; the two must agree.
    const QString cards = cardsCode();
    const OperationSave save{
        .order = order(),
        .location = lokace(),
        .records = {.operation = mailing,
                    .measures = {{cards, sit0_},
                                 {mailing.code("ODPADK"), podp_},
                                 {mailing.code("ODPADO"), podpo_},
                                 {mailing.code("ODPADP"), podpp_},
                                 {mailing.code("ODPADD"), podpd_}},
                    .minutes = {rezie0_, pripr_},
                    .booking = booking(),
                    .timesOn = cards},
        .lines =
            [released = releasedLines()](OrderLines& lines) {
                for (const Record& line : released)
                    lines.rewrite(line);
            },
        // What it releases waits at SD until it is issued there.
        .deliversWhole = false,
    };
    // The released lines were worked out when the lambda was made, before this call starts the
    // save.
    return saveOperation(unit(), save).saved();
}

} // namespace tavelorn
