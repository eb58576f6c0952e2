// SPDX-License-Identifier: GPL-2.0-or-later
#include "storednumber.h"

#include "core/errortrap.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/conversion.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

void reportOutOfRange(QStringView text, const QString &source)
{
    // Logged only: the reader goes on with the field's empty value.
    ErrorTrap::handle(TrapCall { source, u"StoredNumber"_s,
        SpinologError(ErrorNumber::Overflow,
            u"Overflow: stored value "_s + text.left(40).toString()
                + u" is out of its field's range"_s,
            source),
        0, false, QString(), true });
}

} // namespace

namespace StoredNumber {

std::optional<double> read(QStringView text, double min, double max, const QString &source)
{
    bool numeric = false;
    const double value = Vb::readStoredDecimal(text, &numeric);
    if (!numeric)
        return std::nullopt;
    if (!std::isfinite(value) || value < min || value > max) {
        reportOutOfRange(text, source);
        return std::nullopt;
    }
    return value;
}

std::optional<int> readWhole(QStringView text, int min, int max, const QString &source)
{
    bool numeric = false;
    const double value = Vb::readStoredDecimal(text, &numeric);
    if (!numeric)
        return std::nullopt;
    // Rounded first: 15.5 is 16, and out of a range that ends at 15.
    const double whole = std::isfinite(value) ? std::nearbyint(value) : value;
    if (!std::isfinite(whole) || whole < min || whole > max) {
        reportOutOfRange(text, source);
        return std::nullopt;
    }
    return int(whole);
}

} // namespace StoredNumber
