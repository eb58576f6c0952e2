// SPDX-License-Identifier: GPL-2.0-or-later
#include "gphyrecord.h"

#include "core/storednumber.h"

#include "patient/taggeddata.h"
#include "platform/vb/conversion.h"
#include "platform/vb/singletext.h"

#include <cmath>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Turns a general physical exam into its tagged data string and back. GphyRecord::data() hands the
// fields to a Writer in tag order, and GphyRecord::read() starts from a default record and lets
// the items that TaggedData::readItems finds overwrite its fields. The helpers settle doubtful
// values: on writing, an unknown option word becomes the first of its list; on reading, an unknown
// word or an unreadable number leaves the field as it was. The tag numbers in both methods must
// agree, since nothing else links a stored value to its field.
const QString Left = u"Left"_s;
const QString Right = u"Right"_s;

// Builds the string item by item; `empty` is how an empty value stands.
class Writer
{
public:
    // The value is encoded but `empty` is written as given, so an empty value comes out as "<22:
    // >" by default and as "<13:>" when an empty string is passed.
    void add(int tag, const QString &value, const QString &empty = u" "_s)
    {
        m_data += u'<' + QString::number(tag) + u':'
            + (value.isEmpty() ? empty : TaggedData::encodeValue(value)) + u'>';
    }
    void add(int tag, float number) { add(tag, Vb::singleText(number)); }
    void add(int tag, bool checked) { add(tag, checked ? u"1"_s : u"0"_s); }
    QString result() const { return m_data; }

private:
    QString m_data;
};

// A word of the options, or the first one when none is chosen.
QString optionWord(const QString &word, const QStringList &words)
{
    // The list must not be empty, because first() is the fallback: an unknown baselineTaken is
    // written as "Sitting".
    return words.contains(word) ? word : words.first();
}

// A number as the fields hold it (single precision); nothing when it is no
// number or beyond what a field can hold.
std::optional<float> decimal(const QString &value)
{
    // These bounds keep the narrowing to float below valid, since a double beyond the range of
    // float has no defined conversion.
    constexpr double Largest = std::numeric_limits<float>::max();
    const std::optional<double> number
        = StoredNumber::read(value, -Largest, Largest, u"GphyRecord"_s);
    if (!number)
        return std::nullopt;
    return float(*number);
}

// A whole number as the fields hold it: the nearest, a half to the even
// neighbour; nothing when it is no number or out of a field's range.
std::optional<float> whole(const QString &value)
{
    const std::optional<float> number = decimal(value);
    if (!number)
        return std::nullopt;
    // With the default rounding mode 70.5 gives 70 and 71.5 gives 72. The range is tested after
    // rounding, so 32767.5 becomes 32768 and is refused.
    const double rounded = std::nearbyint(double(*number));
    if (rounded < std::numeric_limits<qint16>::min()
        || rounded > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return float(rounded);
}

// An empty optional leaves the field alone, so in read() a bad number keeps what the record
// already holds, such as the default 70 for the pulse.
void setNumber(float &field, const std::optional<float> &value)
{
    if (value)
        field = *value;
}

void setWord(QString &field, const QString &value, const QStringList &words)
{
    if (words.contains(value))
        field = value;
}

} // namespace

// The first word is also the fallback of optionWord(), and read() accepts these exact words only,
// so changing one makes stored records lose that choice.
const QStringList GphyRecord::TakenWords = { u"Sitting"_s, u"Standing"_s, u"Supine"_s };
const QStringList GphyRecord::MurmurWords = { u"Systolic"_s, u"Diastolic"_s, u"Pre-systolic"_s };

QString GphyRecord::data() const
{
    Writer out;
    out.add(1, dominantHand == Left ? Left : Right);
    // Tags 2 to 7 follow the order of the Physical enum: Temperature is 3, so it is written as tag
    // 5.
    for (int i = 0; i < 6; ++i)
        out.add(2 + i, physical[size_t(i)]);
    for (int i = 0; i < 4; ++i)
        out.add(8 + i, baselineBP[size_t(i)]);
    out.add(12, optionWord(baselineTaken, TakenWords));
    const QString notTaken;
    // Tags 13 to 17 go out empty when no comparison was taken, because on reading a single value
    // among them switches takeCompareBP on.
    for (int i = 0; i < 4; ++i)
        out.add(13 + i, takeCompareBP ? Vb::singleText(compareBP[size_t(i)]) : QString(), notTaken);
    out.add(17, takeCompareBP ? optionWord(compareTaken, TakenWords) : QString(), notTaken);
    out.add(18, walk);
    out.add(19, limpLeft);
    out.add(20, limpRight);
    out.add(21, movement);
    out.add(22, race);
    out.add(23, build);
    out.add(24, fitness);
    out.add(25, other);
    out.add(26, posture);
    out.add(27, mental);
    for (int i = 0; i < 3; ++i)
        out.add(28 + i, head[size_t(i)]);
    out.add(31, headRemarks.trimmed());
    out.add(32, lymphNodes);
    for (int i = 0; i < 3; ++i) {
        // While the heart is abnormal an unticked box is still written as "0", which is not empty,
        // so read() restores heartAbnormal even when no finding is ticked.
        if (heartAbnormal)
            out.add(33 + i, heart[size_t(i)]);
        else
            out.add(33 + i, QString());
    }
    // The timing is stored only with the murmur box (heart[2]) ticked as well; without it the
    // record reads back with the default timing.
    out.add(36, heartAbnormal && heart[2] ? optionWord(murmurTiming, MurmurWords) : QString());
    out.add(37, heartAbnormal ? heartSounds : QString());
    out.add(38, ausHeart);
    out.add(39, ausArtery);
    out.add(40, ausAorta);
    for (int i = 0; i < 2; ++i)
        out.add(41 + i, lungsAbnormal ? Vb::singleText(chest[size_t(i)]) : QString());
    out.add(43, lungsAbnormal ? lobes : QString());
    return out.result();
}

GphyRecord GphyRecord::read(const QString &data)
{
    GphyRecord record;
    TaggedData::readItems(data, [&record](const QString &tagText, const QString &value) {
        bool isTag = false;
        const int tag = tagText.toInt(&isTag);
        // Tags are compared as text: " 5" or "05" are none of them.
        if (!isTag || QString::number(tag) != tagText)
            return;
        const bool checked = value == u"1";
        if (tag == 1) {
            record.dominantHand = value == Left ? Left : Right;
        } else if (tag >= 2 && tag <= 7) {
            const int field = tag - 2;
            // Only the temperature keeps its decimals: tag 5 gives field 3 and "98.6" is read as
            // it stands, while "70.5" under tag 6, the pulse, becomes 70.
            setNumber(record.physical[size_t(field)],
                field == Temperature ? decimal(value) : whole(value));
        } else if (tag >= 8 && tag <= 11) {
            setNumber(record.baselineBP[size_t(tag - 8)], whole(value));
        } else if (tag == 12) {
            setWord(record.baselineTaken, value, TakenWords);
        } else if (tag >= 13 && tag <= 17) {
            // A value that is not empty sets the flag even if setNumber() or setWord() then
            // refuses it, and no later item clears it.
            if (!value.isEmpty())
                record.takeCompareBP = true;
            if (tag == 17)
                setWord(record.compareTaken, value, TakenWords);
            else
                setNumber(record.compareBP[size_t(tag - 13)], whole(value));
        } else if (tag >= 33 && tag <= 37) {
            if (!value.isEmpty())
                record.heartAbnormal = true;
            if (tag <= 35)
                record.heart[size_t(tag - 33)] = checked;
            else if (tag == 36)
                setWord(record.murmurTiming, value, MurmurWords);
            else
                record.heartSounds = value;
        } else if (tag >= 41 && tag <= 43) {
            // A chest measure of "0" is a value too, so it marks the lungs abnormal.
            if (!value.isEmpty())
                record.lungsAbnormal = true;
            if (tag == 43)
                record.lobes = value;
            else
                setNumber(record.chest[size_t(tag - 41)], decimal(value));
        } else {
            switch (tag) {
            case 18:
                record.walk = value;
                break;
            case 19:
                record.limpLeft = checked;
                break;
            case 20:
                record.limpRight = checked;
                break;
            case 21:
                record.movement = value;
                break;
            case 22:
                record.race = value;
                break;
            case 23:
                record.build = value;
                break;
            case 24:
                record.fitness = value;
                break;
            case 25:
                record.other = value;
                break;
            case 26:
                record.posture = value;
                break;
            case 27:
                record.mental = value;
                break;
            case 28:
            case 29:
            case 30:
                record.head[size_t(tag - 28)] = checked;
                break;
            case 31:
                record.headRemarks = value;
                break;
            case 32:
                record.lymphNodes = value;
                break;
            case 38:
                record.ausHeart = value;
                break;
            case 39:
                record.ausArtery = value;
                break;
            case 40:
                record.ausAorta = value;
                break;
            default:
                break;
            }
        }
    });
    return record;
}
