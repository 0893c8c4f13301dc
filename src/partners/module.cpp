/*
 * Enters the partner windows, editors, lists and routines in the registry under the names by which
 * formulas and other modules reach them. The four card classes share partnerCardCall, which turns
 * either of two argument forms into one DocumentCall, so the cards themselves need not know who
 * opened them. The names are a contract: a changed string breaks its callers at run time, not when
 * compiling.
 */
#include "partners/module.h"

#include "codelists/editors/baseedit.h"
#include "handles/obprtn.h"
#include "partners/classification_tree.h"
#include "partners/competitor_detail.h"
#include "partners/contact_card.h"
#include "partners/contact_details.h"
#include "partners/customer_overview.h"
#include "partners/document_overview.h"
#include "partners/insolvency_mirror.h"
#include "partners/partner_approval.h"
#include "partners/partner_card.h"
#include "partners/partner_documents.h"
#include "partners/partner_list.h"
#include "partners/partner_unit_cards.h"

namespace tavelorn {
namespace {

/// Registers, the partner list and GENOBDOKLAD open the card as the document window it is; a plain code
/// list over the partners, such as a document's partner picker, opens it as a row editor, standing on the
/// partner.
DocumentCall partnerCardCall(std::span<Value> arguments) {
    // The two forms are told apart by the second argument alone: openPartnerCard passes "OB" and
    // then the unit as text, which selects the document form. The size is tested first, so a
    // shorter list goes to EditorCall.
    const bool asDocument = arguments.size() > 1 && arguments[1].is(ValueType::Text);
    if (asDocument)
        return DocumentCall::from(arguments);
    const EditorCall editor = EditorCall::from(arguments);
    DocumentCall call{
        .name = editor.name, .module = "OB", .readOnly = editor.readOnly, .caller = editor.list};
    if (editor.isNew) {
        call.unit = session().gobakt;
    } else {
        const Record& partner = editor.table.record();
        call.unit = partner[obprtn::jednno];
        // Both parts keep their padding, as in the key that openPartnerCard builds. With widths of
        // 2 and 10, unit "01" and code "ABC" give "01ABC" and seven blanks. A new partner gets no
        // number here, only the current unit.
        call.doklad = DocumentNumber(partner.padded(obprtn::jednno) + partner.padded(obprtn::kod));
    }
    return call;
}

} // namespace

void registerPartners(Registry& names) {
    names.objectClass("obdoklad01", [](std::span<Value> arguments) {
        return Window::createForName<obdoklad01>(partnerCardCall(arguments));
    });
    names.objectClass("obdoklad02", [](std::span<Value> arguments) {
        return Window::createForName<obdoklad02>(partnerCardCall(arguments));
    });
    names.objectClass("obdoklad03", [](std::span<Value> arguments) {
        return Window::createForName<obdoklad03>(partnerCardCall(arguments));
    });
    names.objectClass("obdoklad04", [](std::span<Value> arguments) {
        return Window::createForName<obdoklad04>(partnerCardCall(arguments));
    });
    registerEditor<obonkoed>(names, "obonkoed");
    registerEditor<obonko1ed>(names, "obonko1ed");
    registerDetail<obkontdet>(names, "obkontdet");
    registerDetail<obadrdet>(names, "obadrdet");
    registerDetail<obdocsdet>(names, "obdocsdet");
    registerDetail<szkonkdet>(names, "szkonkdet");
    registerList<PartnerList>(names, "obprtn");
    names.window<obprtnbull, QString, QString>("obprtnbull");
    names.routine("GENPREHLZAK", &GENPREHLZAK);
    names.window<obprtnkelm2, QString>("obprtnkelm2");
    names.routine("GENPREHLDOKL", &GENPREHLDOKL);
    names.window<zatrideni, QString, Value, QString>("zatrideni");
    names.routine("VRATZATRIDENI", &VRATZATRIDENI);
    names.routine("GENZATRIDENI", &GENZATRIDENI);
    names.routine("GENIREJSTRIK", &GENIREJSTRIK);
}

} // namespace tavelorn
