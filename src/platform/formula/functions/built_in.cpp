/*
 * Checks the range of whole-number arguments and finds a built-in function by its name, through
 * one index over the tables of all five groups.
 */
#include "platform/formula/functions/built_in.h"

namespace tavelorn {

int Arguments::wholeWithin(std::size_t index, int lowest, int highest) const {
    const int value = whole(index);
    if (value < lowest || value > highest)
        throw Error(QString("Argument %1 musí ležet mezi %2 a %3").arg(index + 1).arg(lowest).arg(highest));
    return value;
}

const BuiltIn* findBuiltIn(NameId name) {
    // Built on the first call and kept; it points into the tables, and of two equal names the
    // first one met stays.
    static const auto byName = [] {
        std::unordered_map<NameId, const BuiltIn*> all;
        for (const auto group :
             {textFunctions(), numberFunctions(), dateFunctions(), arrayFunctions(), generalFunctions()}) {
            for (const BuiltIn& function : group)
                all.emplace(nameId(function.name), &function);
        }
        return all;
    }();
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

} // namespace tavelorn
