/*
 * Puts the editors, details, lists, windows and routines of the stock code lists into a registry
 * under text names, so that other code can ask for them by name without knowing their classes.
 * Nothing is opened while registering: the entries are class types, function pointers and lambdas,
 * which do their work when called. The names are a contract with the callers, so a class may be
 * renamed freely but its text may not.
 */
#include "stock_codelists/module.h"

#include "stock_codelists/bulk/purchase_prices.h"
#include "stock_codelists/bulk/sales_discounts.h"
#include "stock_codelists/bulk/sales_prices.h"
#include "stock_codelists/discounts/discount_scale_editor.h"
#include "stock_codelists/groups/group_list.h"
#include "stock_codelists/groups/group_picker.h"
#include "stock_codelists/groups/membership.h"
#include "stock_codelists/item_details/component_detail.h"
#include "stock_codelists/item_details/customer_details.h"
#include "stock_codelists/item_details/document_detail.h"
#include "stock_codelists/item_details/price_detail.h"
#include "stock_codelists/item_details/unit_detail.h"
#include "stock_codelists/items/item_editor.h"
#include "stock_codelists/lists/catalogue.h"
#include "stock_codelists/lists/filtered_item_list.h"
#include "stock_codelists/lists/group_tree_list.h"
#include "stock_codelists/lists/item_list.h"
#include "stock_codelists/prices/commodity_editor.h"
#include "stock_codelists/prices/price_editors.h"
#include "stock_codelists/production/production_editors.h"
#include "stock_codelists/small_lists/small_editors.h"
#include "stock_codelists/small_lists/user_tables.h"
#include "stock_codelists/web_shop/shop_server.h"
#include "stock_codelists/work_items/work_item_editor.h"

namespace tavelorn {

void registerStockCodeLists(Registry& names) {
    registerEditor<vkczed>(names, "vkczed");
    registerEditor<skczed>(names, "skczed");
    registerEditor<skkoed>(names, "skkoed");
    // Side lists name their detail by this text: the discounts of a commodity ask for it with
    // editedIn("kosldet"). A changed name here has to be changed there too.
    registerDetail<kosldet>(names, "kosldet");
    registerEditor<skcted>(names, "skcted");
    registerEditor<skacened>(names, "skacened");
    registerDetail<cenydet>(names, "cenydet");
    registerDetail<djedndet>(names, "djedndet");
    registerDetail<skdocsdet>(names, "skdocsdet");
    registerDetail<rozkldet>(names, "rozkldet");
    registerDetail<slevydet>(names, "slevydet");
    registerDetail<zcenydet>(names, "zcenydet");
    registerDetail<zslevydet>(names, "zslevydet");
    registerDetail<pzcenydet>(names, "pzcenydet");
    registerDetail<pkoddet>(names, "pkoddet");
    registerDetail<obaldet>(names, "obaldet");
    registerDetail<skdpopdet>(names, "skdpopdet");
    // These entries are plain functions under their own names, so their parameter lists are part
    // of what a caller relies on.
    names.routine("FTPNAHRAJSLOZKU", &FTPNAHRAJSLOZKU);
    names.routine("FTPSTAHNISLOZKU", &FTPSTAHNISLOZKU);
    names.routine("FTPOBRAZKYZBOZI", &FTPOBRAZKYZBOZI);
    names.routine("FTPDOKUMENTYZBOZI", &FTPDOKUMENTYZBOZI);
    names.routine("FTPHESLO", &FTPHESLO);
    names.routine("FTPSIFROVANI", &FTPSIFROVANI);
    names.routine("V_KOMPKOD", &V_KOMPKOD);

    registerEditor<sksted>(names, "sksted");
    names.window<skvkusmo, QString>("skvkusmo");
    // Each call creates a new skvkusmo window and hands back what its vrathodnotu returns, so no
    // choice is carried over from one call to the next in this lambda.
    names.routine("VRATSKVKUSKLIC", [] { return Window::create<skvkusmo>()->vrathodnotu(); });
    names.window<skvkus10, QString, QString>("skvkus10");
    names.window<skvkus11, QString, QString>("skvkus11");

    registerEditor<vysmened>(names, "vysmened");
    registerEditor<vyprtyed>(names, "vyprtyed");
    registerEditor<skcelked>(names, "skcelked");
    registerEditor<skcked>(names, "skcked");
    registerEditor<syutyped>(names, "syutyped");
    registerEditor<syuzcied>(names, "syuzcied");
    registerList<UserTablesList>(names, "syuzci");

    // Unlike the editors above, the lists have class names that differ from their registered ones,
    // so a search for the text "skcisl" leads here and then to ItemList.
    registerList<ItemList>(names, "skcisl");
    registerList<GlobalCatalogue>(names, "skglci");
    registerList<FilteredItemList>(names, "syfcisl");
    registerList<GroupTreeList>(names, "skvkus1");
    registerEditor<skglcied>(names, "skglcied");
    names.window<skproceny, QString, QString, QString, QString>("skproceny");
    names.window<sknakceny, QString, QString, QString, QString>("sknakceny");
    names.window<SalesDiscountUpdate, QString, QString, QString, QString>("skproslev");
    registerList<GroupList>(names, "skvkus");
    // Gives callers by name the same price lookup that ItemList offers in C++. The table is a
    // parameter, opened in the firm at each call in the order of KOD, so one routine can serve
    // different price tables.
    names.routine("CENAKLIC",
                  [](const QString& table, const QString& code, Date date, std::optional<QString> currency) {
                      return ItemList::priceKey(session().firm().open(table, "KOD"), code, date,
                                                currency.value_or(QString()));
                  });
}

} // namespace tavelorn
