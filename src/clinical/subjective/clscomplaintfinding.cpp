// SPDX-License-Identifier: GPL-2.0-or-later
#include "clscomplaintfinding.h"

#include "core/msgbox.h"
#include "platform/vb/conversion.h"
#include "platform/vb/singletext.h"

#include <cmath>
#include <limits>

namespace {

// Decimals are written with "." whatever the workstation's settings.
QString numberText(float value)
{
    return Vb::singleText(value).replace(u',', u'.');
}

float readSingle(QStringView text)
{
    bool ok = false;
    const double value = Vb::readStoredDecimal(text, &ok);
    return ok ? float(value) : 0.0f;
}

// A whole number, a half going to the even neighbour; 0 when not numeric.
int readWhole(QStringView text)
{
    bool ok = false;
    const double value = Vb::readStoredDecimal(text, &ok);
    if (!ok || !std::isfinite(value))
        return 0;
    const double whole = std::nearbyint(value);
    if (whole > std::numeric_limits<int>::max() || whole < std::numeric_limits<int>::min())
        return 0;
    return int(whole);
}

QString orBlank(const QString &text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

void reportBrokenString()
{
    MsgBox(QStringLiteral("Error Searching Data String."), MsgBoxStyle::Exclamation);
}

} // namespace

QString clsComplaintFinding::Data() const
{
    const QChar tilde = u'~';
    return m_code + tilde + m_status + tilde + m_severity + tilde + m_frequency + tilde
        + numberText(m_painScale) + tilde + QString::number(m_improve) + tilde + u'<'
        + m_aggravation + QStringLiteral("><") + m_relief + QStringLiteral("><") + m_adjective
        + QStringLiteral("><") + numberText(m_painScalePrev) + QStringLiteral("><")
        + QString::number(m_improvePrev) + QStringLiteral("><") + orBlank(m_side) + u'>';
}

void clsComplaintFinding::setData(const QString &data)
{
    readStored(data);
    // Carry forward: what this visit found becomes the last reported value.
    if (m_painScale > 0) {
        m_painScalePrev = m_painScale;
        m_painScale = 0;
    }
    if (m_improve > 0) {
        m_improvePrev = m_improve;
        m_improve = 0;
    }
}

void clsComplaintFinding::readStored(const QString &data)
{
    qsizetype p = 0;
    for (int field = 0; field < 6; ++field) {
        const qsizetype e = data.indexOf(u'~', p);
        if (e < 0) {
            reportBrokenString();
            break;
        }
        const QString value = data.mid(p, e - p);
        switch (field) {
        case 0:
            m_code = value;
            break;
        case 1:
            m_status = value;
            break;
        case 2:
            m_severity = value;
            break;
        case 3:
            m_frequency = value;
            break;
        case 4:
            m_painScale = readSingle(value);
            break;
        case 5:
            m_improve = readWhole(value);
            break;
        }
        p = e + 1;
    }
    // The groups follow; the character before each is taken to be "<". A
    // text that broke off in the fields goes on from where it stopped.
    for (int group = 0; group < 6; ++group) {
        ++p;
        const qsizetype e = p <= data.size() ? data.indexOf(u'>', p) : -1;
        if (e < 0) {
            // Texts written before the last three groups existed end here.
            if (group < 3)
                reportBrokenString();
            break;
        }
        const QString value = data.mid(p, e - p);
        switch (group) {
        case 0:
            m_aggravation = orBlank(value);
            break;
        case 1:
            m_relief = orBlank(value);
            break;
        case 2:
            m_adjective = orBlank(value);
            break;
        case 3:
            m_painScalePrev = readSingle(value);
            break;
        case 4:
            m_improvePrev = readWhole(value);
            break;
        case 5:
            m_side = orBlank(value);
            break;
        }
        p = e + 1;
    }
}
