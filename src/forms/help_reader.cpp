// The field help reader of forms.
#include "forms/help_reader.h"

#include <memory>

#include "forms/help_file.h"
#include "platform/exit_steps.h"
#include "platform/screen_memory.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

namespace {

// Shows the help topics of a form page, or of one field, as a single run of numbered pages.
// ShowFieldHelp opens the help file, CountTopics reads the topics once to learn their page counts
// and where the cursor's field falls in the run, and RunReader then draws pages and acts on keys.
// PageUp and PageDown move Current, PageInTopic and Running together, and the header and paging
// limits rely on these agreeing with the counts. A failed read closes the help file inside
// ReadHelpPage, so the false results lead out without closing it again.
const int NoPageTone = 800;
// Room of the topic table: the fields of one form page reach at most 99
// places beyond its first field with help.
const int TopicRoom = 100;
const int MaxTopicPages = 255;

// Pages stays 0 for an entry that was never filled, such as that of a field without help; PageUp
// relies on this.
struct Topic {
    int Field = 0;
    int Pages = 0;
};

// The reader's counters, for one call.
struct Reader {
    explicit Reader(const FieldDef* fields) : Fields(fields) {}
    const FieldDef* Fields;
    std::unique_ptr<HelpLink[]> Links{new HelpLink[HelpMaxLinks]};
    Topic Topics[TopicRoom + 1];  // entry 1 = the first field with help
    int Current = 0;              // field shown
    int FirstTopicField = 0;
    int PageInTopic = 1;
    // The position in the whole run, from 1 to Total, which the header shows as "Page n of m".
    int Running = 1;
    int Total = 0;

    const FieldDef& Field(int i) const { return FieldAt(Fields, i); }
    bool OnPage(int i) const { return Field(i).Page == CurrentPage; }
    bool WithoutHelp(int i) const {
        return Field(i).FieldType == FieldTypes::Caption || Field(i).HelpPage == 0;
    }
    // Entries follow field numbers, gaps included: with FirstTopicField 4, field 6 is entry 3. A
    // field outside the table gives null.
    Topic* TopicOf(int field) {
        int entry = field - FirstTopicField + 1;
        return entry >= 1 && entry <= TopicRoom ? &Topics[entry] : nullptr;
    }
};

// Count the pages of a field's topic into its entry; false when a page could
// not be read.
bool ReadTopic(Reader& r, int field, int entry) {
    HelpPageRecord page;
    int pageNo = r.Field(field).HelpPage;
    ReadHelpPage(page, pageNo, HelpFileName);
    if (HelpError != 0) return false;
    int count = 1;
    // Follows the continuation words from page to page. The two limits end the walk when a file
    // marks its pages as continuing without end.
    while (page.Continues != 0 && count < MaxTopicPages && pageNo < HelpMaxPages) {
        ++pageNo;
        ReadHelpPage(page, pageNo, HelpFileName);
        if (HelpError != 0) return false;
        ++count;
    }
    r.Total += count;
    if (entry >= 1 && entry <= TopicRoom) r.Topics[entry] = Topic{field, count};
    return true;
}

// Step 4 of the reader: the topics of the page (or of the one field).
bool CountTopics(Reader& r, int fieldIndex) {
    if (fieldIndex != 0) {
        // With a single field, Current equals FirstTopicField and Total covers that topic alone,
        // so paging stays inside it. A field without help leaves Total at 0, and ShowFieldHelp
        // then shows nothing.
        r.Current = r.FirstTopicField = fieldIndex;
        if (r.WithoutHelp(fieldIndex)) return true;
        return ReadTopic(r, fieldIndex, 1);
    }
    r.Current = ScreenStart + FieldOffset;
    while (r.Current > 1 && r.OnPage(r.Current - 1) && r.Field(r.Current).HelpPage == 0) --r.Current;
    for (int j = 1; j <= FieldCount; ++j) {
        if (!r.OnPage(j) || r.WithoutHelp(j)) continue;
        if (r.FirstTopicField == 0) r.FirstTopicField = j;
        const int entry = j - r.FirstTopicField + 1;
        if (entry > TopicRoom) break;
        if (!ReadTopic(r, j, entry)) return false;
        // Pages of earlier fields push the start forward. If fields 3 and 5 have topics of 2 and 1
        // pages and the cursor is on 5, Running becomes 1 + 2 = 3 of 3.
        if (j < r.Current) r.Running += r.Topics[entry].Pages;
    }
    // A cursor above the first field with help starts at that field.
    if (r.Total > 0 && r.WithoutHelp(r.Current)) {
        r.Current = r.FirstTopicField;
        r.Running = 1;
    }
    return true;
}

// Ends the whole program, not just the reader; used when the field position and the topic table no
// longer agree.
[[noreturn]] void HelpStop(const std::string& text) {
    PressAnyKey(text);
    Halt(0);
}

// Goes back within the topic first, then to the last page of the nearest earlier topic, skipping
// fields without help. Beyond the first topic there is just the tone.
void PageUp(Reader& r, const HelpPageRecord& page) {
    if (page.PreviousPage != 0 && r.PageInTopic > 1) {
        --r.Running;
        --r.PageInTopic;
    } else if (r.Current > r.FirstTopicField) {
        --r.Running;
        --r.Current;
        if (r.Current < 1) HelpStop("Internal Help Error");
        while (r.Current > 1 && r.OnPage(r.Current - 1) && r.WithoutHelp(r.Current)) --r.Current;
        // The page count stored by CountTopics tells where the earlier topic ends, so PgUp lands
        // on its last page.
        Topic* topic = r.TopicOf(r.Current);
        if (!r.OnPage(r.Current) || !topic || topic->Pages == 0) HelpStop("Error in help system");
        r.PageInTopic = topic->Pages;
    } else {
        Beep(NoPageTone);
    }
}

// The mirror of PageUp: the topic's own continuation comes first, then page 1 of the next field
// with help. Running below Total is what promises that such a field exists.
void PageDown(Reader& r, const HelpPageRecord& page) {
    if (page.Continues != 0) {
        ++r.Running;
        ++r.PageInTopic;
    } else if (r.Running < r.Total) {
        ++r.Running;
        ++r.Current;
        while (r.Current <= FieldCount && r.OnPage(r.Current + 1) && r.WithoutHelp(r.Current)) ++r.Current;
        if (r.Current > FieldCount) HelpStop("Internal Help Error");
        if (!r.OnPage(r.Current)) HelpStop("Error in help system");
        r.PageInTopic = 1;
    } else {
        Beep(NoPageTone);
    }
}

// Step 7: show pages until Esc. False when a page could not be read.
bool RunReader(Reader& r) {
    for (;;) {
        HelpPageRecord page;
        // HelpPage is the topic's first page, so a topic at page 20 with PageInTopic 3 reads page
        // 22.
        ReadHelpPage(page, r.Field(r.Current).HelpPage + r.PageInTopic - 1, HelpFileName);
        if (HelpError != 0) return false;
        const bool more = r.PageInTopic == 1 && page.Continues != 0;
        const std::string header = HelpHeader(more, r.PageInTopic > 1, r.Running, r.Total);
        const int linkCount = DrawHelpPage(page, header, r.Field(r.Current).Label, r.Links.get());
        DrawHelpKeys("Esc=Exit", page.PreviousPage != 0 || r.Current > r.FirstTopicField,
                     page.Continues != 0 || r.Running < r.Total);
        int selected = 0;
        SelectHelpLink(r.Links.get(), linkCount, selected, false);
        if (!ExtendedKey && KeyCode == KeyEsc) return true;
        if (!ExtendedKey && KeyCode == KeyEnter && linkCount > 0) {
            BrowseHelp(HelpFileName, r.Links[static_cast<size_t>(selected)].Target, true);
            // BrowseHelp returns with the file closed when the linked page cannot be read, so it
            // is opened again before the field's topic is drawn.
            if (!HelpFileOpen) OpenHelpFile(HelpFileName);
            if (!HelpFileOpen) return false;
        } else if (ExtendedKey && KeyCode == ScanPgUp) {
            PageUp(r, page);
        } else if (ExtendedKey && KeyCode == ScanPgDn) {
            PageDown(r, page);
        } else {
            WrongKeyBeep();
        }
    }
}

}  // namespace

void ShowFieldHelp(const FieldDef* fields, int fieldIndex) {
    OpenHelpFile(HelpFileName);
    if (!HelpFileOpen) {
        CloseHelpFile();
        return;
    }
    FlashNotice("Reading help, please wait...", NoticeAttr());
    Reader r(fields);
    const bool counted = CountTopics(r, fieldIndex);
    // The notice is taken down before the result is tested, so that it goes away on the failure
    // path too.
    CloseWindow();
    if (!counted) return;
    if (r.Total == 0) {  // no field of the page has help
        CloseHelpFile();
        return;
    }
    OpenHelpWindow();
    r.PageInTopic = 1;
    const bool ended = RunReader(r);
    CloseWindow();
    if (!ended) return;
    ShowCursor();
    CloseHelpFile();
}
