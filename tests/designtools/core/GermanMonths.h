// The month names of a German desktop, in Latin-1 as its platform gives them (Qt's "de_DE" locale): the tests and the
// fuzzer of the data import read German dates with these.
#pragma once

#include "StringProcessor.h"

namespace corvane::StringProcessor {

inline const MonthNames& germanMonthNames() {
    static const MonthNames names = [] {
        MonthNames m;
        m.full = {"Januar", "Februar", "M\xe4rz",   "April",   "Mai",      "Juni",
                  "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
        m.abbreviated = {"Jan.", "Feb.", "M\xe4rz", "Apr.", "Mai",  "Juni",
                         "Juli", "Aug.", "Sept.",   "Okt.", "Nov.", "Dez."};
        return m;
    }();
    return names;
}

} // namespace corvane::StringProcessor
