/*
 * Turns a signed message number plus a few call arguments into text lines on a logical unit. The
 * sign picks a warning or an error heading, and the absolute value finds an entry in a constant
 * table that pairs a format with the kind of arguments it takes. Those arguments are first
 * gathered into one ordered list, which the formatter then uses up field by field, so table entry,
 * argument gathering and formatter must agree on the order. Nothing is kept between calls, so
 * calls may come in any order.
 */
#include "results/numbered_messages.hpp"

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

// Items a message takes from the call, in the order its data fields consume them.
enum class Items {
    None,
    Int1,       // I1
    Text,       // the text
    TextInt1,   // text, I1
    TextInts,   // text, I1, I2
    Ints,       // I1, I2
    // I1 is here a count and is not printed itself; the printed numbers come from the I2 array.
    Values,     // I1 values of I2
    TextValues, // text, then I1 values of I2
};

// One catalogue entry. The format is the message's text with its data fields: "%A" the text, "%In"
// an integer in n columns; "\n" starts a new line (every line begins with one blank).
struct Message {
    // Held as a positive number, since the lookup drops the sign of the call.
    int number;
    // Has to fit the data fields of the format in kind and order, because the fields take the
    // gathered items strictly in turn.
    Items items;
    const char* format;
};

// Numbers have gaps, such as 17 and 65 to 70, so an entry is found by its number and not by its
// position. Each number may stand here once, as the search stops at the first match.
constexpr Message kCatalogue[] = {
    {1, Items::Int1, "    Logical file unit number %I6 not found"},
    {2, Items::Int1, "    Ambiguous logical file unit number %I6"},
    {3, Items::Text, "    Fetching %A failed"},
    {4, Items::None, "    Allocate storage failed"},
    {5, Items::None, "    Release storage failed"},
    {6, Items::None, "    Merging of text failed"},
    {7, Items::Text, "    Index to %A out of range"},
    {8, Items::Text, "    Generating %A to be processed failed"},
    {9, Items::Text, "    Extracting %A failed"},
    {10, Items::Text, "    Array %A is undefined"},
    {11, Items::None, "    Opening of QUR-DMS book-keeping system failed"},
    {12, Items::None, "    Writing of system heading failed"},
    {13, Items::None, "    Initiating of TEVO command processor failed"},
    {14, Items::None, "    Defining of prompt string failed"},
    {15, Items::None, "    Storing default values failed"},
    {16, Items::None, "    Reading of new command failed"},
    {18, Items::None, "    Command sequence number outside limit"},
    {19, Items::None, "    Executing of new command failed"},
    {20, Items::Text, "    %A of PLX failed"},
    {21, Items::None, "    File handling command failed"},
    {22, Items::Text, "    %A file is not opened"},
    {23, Items::Text, "    Opening of %A file failed"},
    {24, Items::Text, "    Closing of %A file failed"},
    {25, Items::Text, "    Initializing %A file failed"},
    {26, Items::None, "    Labeling plot file failed"},
    {27, Items::None, "    Checking plot file failed"},
    {28, Items::Text, "    Listing of %A failed"},
    {29, Items::Text, "    The %A file is empty"},
    {30, Items::Text, "    %A file is not read"},
    {31, Items::None, "    Print command failed"},
    {32, Items::Text, "    Printing of %A table failed"},
    {33, Items::None, "    Reading temporary print data failed"},
    {34, Items::TextInts, "    %A load step invalid or out of range -\n    Ldcs :%I6   Ldst :%I6"},
    {35, Items::TextInt1, "    Specified %Anumber not found :%I8"},
    {36, Items::Ints, "    No such node number for specified element -\n    Elem. no. :%I8  Node no. :%I8"},
    {37, Items::Ints, "    Reading print data for load case%I4, load step%I4 failed"},
    {38, Items::Ints, "    Cannot find specified load step -\n    Ldcs :%I6   Ldst :%I6"},
    {39, Items::None, "    Table content not defined"},
    {40, Items::None, "    Specificated direction illegal"},
    {41, Items::None, "    Specification command failed"},
    {42, Items::Text, "    No such device name, device: %A"},
    {43, Items::Text, "    Ambiguous device name, device: %A"},
    {44, Items::Text, "    Illegal device name length, device: %A"},
    {45, Items::None, "    Remote device not specified"},
    {46, Items::Values, "    Setting of page size failed\n    columns: %I3\n    lines  : %I3"},
    {47, Items::Text, "    Setting %A failed"},
    {48, Items::Text, "    %A failed"},
    {49, Items::Int1, "    Illegal line number, line number: %I2"},
    {50, Items::Int1, "    Illegal device number, device number: %I2"},
    {51, Items::None, "    Main plot command failed"},
    {52, Items::None, "    Defining plot area failed"},
    {53, Items::None, "    Defining page coordinates failed"},
    {54, Items::Int1, "    Defining new picture failed\n    picture identifier: %I6"},
    {55, Items::None, "    Justifying frame coordinates failed"},
    {56, Items::None, "    Getting frame coordinates failed"},
    {57, Items::None, "    No current picture is specified"},
    {58, Items::Int1, "    Picture identifier is out of range\n    picture identifier: %I6"},
    {59, Items::Int1, "    Defining new segment in PLX failed\n    segment identifier: %I6"},
    {60, Items::Int1, "    Number of segments out of range\n    number of segments: %I6"},
    {61, Items::Int1, "    Fetching new segment identifier failed\n    segment identifier: %I6"},
    {62, Items::None, "    Inserting of new segment failed"},
    {63, Items::Text, "    Generating of %A segment failed"},
    {64, Items::Text, "    Generating of %A plot failed"},
    {71, Items::None, "    Pseudo picture handling command failed"},
    {72, Items::Int1, "    Restoring picture from plot file failed\n    picture identifier: %I6"},
    {73, Items::Int1, "    Displaying current picture failed\n    picture identifier: %I6"},
    {74, Items::Int1, "    Storing current picture failed\n    picture identifier: %I6"},
    {75, Items::Int1, "    Deleting current picture failed\n    picture identifier: %I6"},
    {81, Items::None, "    Data specification command failed"},
    {82, Items::None, "    Updating matrix of set entities failed"},
    {83, Items::Text, "    Updating %A specification failed"},
    {84, Items::Int1, "    Too many entities in one set - max is :%I6"},
    {85, Items::None, "    Erroneous input parameters"},
    {91, Items::None, "    Entity hierarchy command failed"},
    {92, Items::Text, "    Set already defined - setname : %A"},
    {93, Items::Text, "    Set not defined - setname : %A"},
    {94, Items::Int1, "    No more sets available - max%I3 sets allowed"},
    {101, Items::Int1, "    Decoding sub-command no.%I3 in subset no.%I2 failed"},
    {102, Items::Ints, "    Too many sub-command parts at level :%I2  max is :%I3"},
    {103, Items::Int1, "    Too many sub-commands in sub-command set - max is :%I3"},
    {104, Items::TextInt1, "    Too many %Acommand parts specified - max is :%I3"},
    {105, Items::TextInt1, "    Too long %Acommand part - max length is :%I3"},
    {150, Items::TextValues,
     "    Error recovering %A array\n    for load step number %I5\n"
     "    File array number            IARR = %I5\n    File address                 IADD = %I5\n"
     "    Parameter type               ITYP = %I5\n    Number of elements allocated INEA = %I5\n"
     "    Number of elements stored    INEC = %I5"},
    {151, Items::Text, "    %A array not allocated\n    for load step number %I5"},
    {152, Items::None, "    Error in accessing result file information"},
};

// Linear search over the table. The pointer returned refers to static data, so it stays valid and
// must not be freed.
const Message* find(int number) {
    for (const Message& m : kCatalogue)
        if (m.number == number) return &m;
    // The caller must test for this null: it is the normal result for a number in one of the gaps.
    return nullptr;
}

// The items of a call, in the order of the message's data fields.
struct ItemList {
    // Kept apart from the text itself, which is filled in for every kind; this flag alone decides
    // whether a %A field may use it.
    bool has_text = false;
    // Only a view of the caller's characters, so the list must not outlive the call that passed
    // them.
    std::string_view text;
    std::vector<std::int64_t> ints;
};

// Translates the loosely used arguments I1 and I2 into the exact sequence of integers the format
// expects. For TextInts with I1 = 3 and I2 = {7}, the list becomes 3, 7.
ItemList items_of(Items kind, int I1, std::span<const std::int32_t> I2, std::string_view TEXT) {
    ItemList l;
    // Bounded by both the count and the array length: I1 = 5 with two values in I2 gives two
    // items, and a zero or negative I1 gives none.
    const auto values = [&] {
        for (int k = 0; k < I1 && k < static_cast<int>(I2.size()); ++k) l.ints.push_back(I2[k]);
    };
    // An empty I2 yields 0 here, so kinds that print a second integer show 0 instead of reading
    // past the array.
    const std::int64_t i2 = I2.empty() ? 0 : I2[0];
    switch (kind) {
    case Items::None:
        break;
    case Items::Int1:
        l.ints = {I1};
        break;
    case Items::Text:
        l.has_text = true;
        break;
    case Items::TextInt1:
        l.has_text = true, l.ints = {I1};
        break;
    case Items::TextInts:
        l.has_text = true, l.ints = {I1, i2};
        break;
    case Items::Ints:
        l.ints = {I1, i2};
        break;
    case Items::Values:
        values();
        break;
    case Items::TextValues:
        l.has_text = true, values();
        break;
    }
    l.text = TEXT;
    return l;
}

// Writes the message's lines; output ends at the first data field for which no item is left.
void write_message(const Message& m, const ItemList& items, int LUNIT) {
    // Builds one output line at a time and sends it off at each newline. The leading blank is set
    // again after every newline, so each line starts with it.
    std::string line = " ";
    std::size_t next_int = 0;
    // The text can be used once; a second %A in a format would end the output like a missing
    // integer.
    bool text_left = items.has_text;
    for (const char* p = m.format; *p != '\0'; ++p) {
        if (*p == '\n') {
            unit_write(LUNIT, line);
            line = " ";
        } else if (*p == '%' && p[1] == 'A') {
            // Leaves the character loop, not just this branch; the part of the line built so far
            // is still written below.
            if (!text_left) break;
            // Joined without a separator. In entry 35 the field runs straight into "number", so
            // the text has to bring its own trailing blank.
            line += items.text;
            text_left = false;
            ++p;
        } else if (*p == '%' && p[1] == 'I') {
            // With entry 46 and I1 = 1, the columns value is printed and the output stops right
            // after "lines  : ".
            if (next_int >= items.ints.size()) break;
            char* end = nullptr;
            // Reads the column width straight from the format and leaves end at the first
            // character after the digits, so a literal digit must not follow a field directly.
            const int w = static_cast<int>(std::strtol(p + 2, &end, 10));
            line += ed::I(items.ints[next_int++], w);
            // Steps back to the last digit, because the loop's own increment then moves on to the
            // character after the field.
            p = end - 1;
        } else {
            line += *p;
        }
    }
    // Writes the last line, which has no newline of its own, or the partial line when the items
    // ran out.
    unit_write(LUNIT, line);
}

} // namespace

// Prints heading, message and, for errors only, a trailer naming the routine. NUMBER = 48 gives a
// warning and -48 an error with the same message text. It only reports: control returns to the
// caller, who has to act on the failure.
void NPMERR(std::string_view NAME, int NUMBER, int I1, std::span<const std::int32_t> I2,
            std::string_view TEXT, int LABEL, int LUNIT) {
    // Number 0 means nothing to report, and a unit of zero or below silences the output.
    if (LUNIT <= 0 || NUMBER == 0) return;
    unit_write(LUNIT, "");
    unit_write(LUNIT, NUMBER > 0 ? "  ** WARNING FROM  Z E R I N   **" : " *** ERROR FROM  Z E R I N   ***");
    // 201 is counted in the catalogue's range but has no format of its own: treated as unknown
    const Message* m = find(std::abs(NUMBER));
    // The heading is already out at this point. The number is shown with its sign, and the routine
    // name and label are left out even for an error.
    if (m == nullptr) {
        unit_write(LUNIT, "");
        unit_write(LUNIT, " *** ERROR return from routine -NPMERR- ***");
        unit_write(LUNIT, "     Illegal warning/error number ... " + ed::I(NUMBER, 6));
        return;
    }
    write_message(*m, items_of(m->items, I1, I2, TEXT), LUNIT);
    // Warnings end here, so NAME and LABEL have no effect on them.
    if (NUMBER > 0) return;
    std::string trailer = "     Detected by routine -" + std::string(NAME) + "-";
    // Label 0 stands for no label given.
    if (LABEL != 0) trailer += " called at or near label " + ed::I(LABEL, 6);
    unit_write(LUNIT, trailer);
    unit_write(LUNIT, "");
}

// Form for a single second integer. It wraps I2 in a one-element array that lives until the inner
// call returns. Kinds that print a run of values can therefore get one value at most, however
// large I1 is.
void NPMERR(std::string_view NAME, int NUMBER, int I1, int I2, std::string_view TEXT, int LABEL, int LUNIT) {
    const std::int32_t one[1] = {I2};
    NPMERR(NAME, NUMBER, I1, std::span<const std::int32_t>(one, 1), TEXT, LABEL, LUNIT);
}

// Reports entry 48 as an error, so TEXT is what comes before "failed" in the printed line. The two
// zeros are fillers, as that entry takes only the text.
void storage_failed(std::string_view NAME, std::string_view TEXT, int LABEL, int LUNIT, int& IERR) {
    // Set before the report and independent of it, so the caller gets the error code even when
    // LUNIT suppresses the message.
    IERR = -48;
    NPMERR(NAME, -48, 0, 0, TEXT, LABEL, LUNIT);
}

} // namespace zerin
