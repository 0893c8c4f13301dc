#include "reports/balances/account_balances.h"

#include "output/generator/report_data.h"

namespace tavelorn {

bool RMUCSTAV() {
    removeResult("DocUcStav");
    return true;
}

bool RMUCOBRON() {
    removeResult("DocObRo");
    return true;
}

} // namespace tavelorn
