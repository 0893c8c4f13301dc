/*
 * Lays out the form of a cost centre, whose code can be typed only while `aktdokl` is false.
 */
#include "accounting/cost_centre_editor.h"

#include "handles/ucstre.h"

namespace tavelorn {

Layout ucsted::fields() {
    return Form{
        {"S\\<tředisko", field(ucstre::stredisko).upper().enabled(!aktdokl)},
        {"P\\<opis", field(ucstre::popis).width(40).stretch(1)},
        {"\\<Typ střediska", field(ucstre::typ)},
        {"Zo\\<dpovídá", field(ucstre::zodpoved)},
    };
}

} // namespace tavelorn
