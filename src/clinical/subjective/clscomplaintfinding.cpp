// SPDX-License-Identifier: GPL-2.0-or-later
#include "clscomplaintfinding.h"

#include "core/msgbox.h"
#include "core/storednumber.h"
#include "platform/vb/conversion.h"
#include "platform/vb/singletext.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Decimals are written with "." whatever the workstation's settings.
QString numberText(float value)
{
    return Vb::singleText(value).replace(u',', u'.');
}

const QString Source = u"clsComplaintFinding"_s;

// The pain scale (a Single); 0 when not numeric or beyond what it holds.
float readPain(QStringView text)
{
    constexpr double Largest = std::numeric_limits<float>::max();
    return float(StoredNumber::read(text, -Largest, Largest, Source).value_or(0.0));
}

// The improvement (an Integer), a half going to the even neighbour; 0 when
// not numeric or beyond what it holds.
int readImprovement(QStringView text)
{
    return StoredNumber::readWhole(
        text, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max(), Source)
        .value_or(0);
}

QString orBlank(const QString &text)
{
    return text.isEmpty() ? u" "_s : text;
}

void reportBrokenString()
{
    MsgBox(u"Error Searching Data String."_s, MsgBoxStyle::Exclamation);
}

} // namespace

QString clsComplaintFinding::Data() const
{
    const QChar tilde = u'~';
    return m_code + tilde + m_status + tilde + m_severity + tilde + m_frequency + tilde
        + numberText(m_painScale) + tilde + QString::number(m_improve) + tilde + u'<'
        + m_aggravation + u"><"_s + m_relief + u"><"_s + m_adjective + u"><"_s
        + numberText(m_painScalePrev) + u"><"_s + QString::number(m_improvePrev) + u"><"_s
        + orBlank(m_side) + u'>';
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
            m_painScale = readPain(value);
            break;
        case 5:
            m_improve = readImprovement(value);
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
            m_painScalePrev = readPain(value);
            break;
        case 4:
            m_improvePrev = readImprovement(value);
            break;
        case 5:
            m_side = orBlank(value);
            break;
        }
        p = e + 1;
    }
}
