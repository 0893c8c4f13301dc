/*
 * Shows a location read-only, with a check box that sets or clears its stock-taking mark. The box
 * has no field of its own: it is ticked when uzzamek is not empty, and a change goes through
 * mark(), which writes uzzamek and its four particulars together.
 */
#include "codelists/locations/stock_taking_mark.h"

#include "handles/skjelo.h"
#include "platform/values/clock.h"

namespace tavelorn {

Layout skried::fields() {
    const Binding isMarked{[this] { return Value(!record()[skjelo::uzzamek].isEmpty()); },
                           [this](const Value& done) { mark(done.logical()); }};
    // A function and not a value, because mark() changes the answer while the window is open.
    const auto justMarked = [this] { return justMarked_; };
    // A mark of "x" shows as ticked too, but the box is then disabled and cannot clear it.
    return Column{
        Form{
            {"Skladová lokace", field(skjelo::lokace).readOnly()},
            {"Název", field(skjelo::loknazev).readOnly()},
            {"Zodpovídá", field(skjelo::zodpoved).readOnly()},
        },
        Group{"Inventura",
              field<CheckBox>("inventura")
                  .boundTo(isMarked)
                  .caption("Provedení roční \\<inventury")
                  .enabled(!look && record()[skjelo::uzzamek] != "x"),
              Form{
                  {"Z\\<odpovídá", field(skjelo::rizodpoved).enabled(justMarked), "Ze \\<dne",
                   field(skjelo::ridatum).enabled(justMarked)},
                  {"Zadal", field(skjelo::rizadaval).enabled(false), "Dne",
                   field(skjelo::ridatzada).enabled(false)},
              }},
    };
}

void skried::mark(bool done) {
    justMarked_ = done;
    // Setting the mark proposes the location's responsible person and today's date, which the user
    // may then change. The name and date of entry come from the session and stay disabled.
    // Clearing empties all of them.
    record().set({{skjelo::uzzamek, done ? "I" : ""},
                  {skjelo::rizadaval, done ? session().gaktjmeno : QString()},
                  {skjelo::rizodpoved, done ? record()[skjelo::zodpoved] : QString()},
                  {skjelo::ridatzada, done ? session().gdatum : Date()},
                  {skjelo::ridatum, done ? Clock::today() : Date()}});
}

} // namespace tavelorn
