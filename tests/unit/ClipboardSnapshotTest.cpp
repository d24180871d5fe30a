/*
 * Checks both halves of reading the clipboard ahead of the capture. TakeClipboardSnapshot reads a
 * clipboard into a ClipboardSnapshot, and SnapshotClipboard then answers reads from that snapshot
 * alone. The FakeClipboard logs the reads made of it and their deadlines, so the first test
 * compares the order of reads as well as the values kept. The second test changes the fake after
 * the snapshot was taken, to show that the answers belong to the earlier moment.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ClipboardSnapshot.h"
#include "platform/fake/FakeClipboard.h"

namespace tessaro {
namespace {

using Format = ClipboardFormat;
using Reads = std::vector<std::optional<Format>>;
using Scope = ClipboardReadScope;
using Status = ClipboardReadStatus;

// What a reader thread takes of each content: no more than the capture will ask for, and
// nothing after an owner that did not answer or a secret.
TEST(ClipboardSnapshot, ReadsOnlyWhatTheCaptureWillAskFor) {
    // Only the size of this picture is compared, so its pixels are left unset.
    const QImage picture(4, 3, QImage::Format_RGB32);
    struct Case {
        const char* name;
        std::function<void(FakeClipboard&)> offer;
        Scope scope;
        Reads reads;  // in order; nullopt is the formats
        // NoAnswer is expected both for an owner that stayed silent and for formats never asked
        // for; only the reads tell the two apart.
        Status formats;
        std::optional<std::string> text;
        std::optional<std::string> richText;
        // True wherever Html is among the reads, although no case here calls SetHtml.
        bool html;
        bool picture;
    };
    const std::vector<Case> cases = {
        {"text with rich text, kept",
         [](FakeClipboard& c) {
             c.SetText("plain");
             c.SetRichText("{\\rtf1 rich}");
         },
         Scope::ContentWithRichText,
         {std::nullopt, Format::Html, Format::Text, Format::RichText},
         Status::Got,
         "plain",
         "{\\rtf1 rich}",
         true,
         false},
        {"rich text not kept",
         [](FakeClipboard& c) {
             c.SetText("plain");
             c.SetRichText("{\\rtf1 rich}");
         },
         Scope::Content,
         {std::nullopt, Format::Html, Format::Text},
         Status::Got,
         "plain",
         std::nullopt,
         true,
         false},
        {"text before picture",
         [&](FakeClipboard& c) {
             // The text is read, so the picture beside it is not asked for, although it is
             // offered.
             c.SetText("caption");
             c.SetPicture(picture);
         },
         Scope::Content,
         {std::nullopt, Format::Html, Format::Text},
         Status::Got,
         "caption",
         std::nullopt,
         true,
         false},
        {"text refused beside a picture",
         [&](FakeClipboard& c) {
             // The refused text leaves an empty value instead of none, and the reading goes on to
             // the picture, unlike in the case above, where the text was obtained.
             c.SetText("withheld");
             c.refused.insert(Format::Text);
             c.SetPicture(picture);
         },
         Scope::Content,
         {std::nullopt, Format::Html, Format::Text, Format::Picture},
         Status::Got,
         "",
         std::nullopt,
         true,
         true},
        {"picture alone",
         [&](FakeClipboard& c) { c.SetPicture(picture); },
         Scope::ContentWithRichText,
         {std::nullopt, Format::Picture},
         Status::Got,
         std::nullopt,
         std::nullopt,
         false,
         true},
        {"silent owner",
         [](FakeClipboard& c) {
             // One unanswered question ends the reading, so a silent owner costs one deadline and
             // not one for each format.
             c.SetText("never");
             c.silent = true;
         },
         Scope::Content,
         {std::nullopt},
         Status::NoAnswer,
         std::nullopt,
         std::nullopt,
         false,
         false},
        {"secret",
         [](FakeClipboard& c) {
             // The question about formats is answered, hence Got, but none of the content is read.
             c.SetText("hunter2");
             c.markedSecret = true;
         },
         Scope::ContentWithRichText,
         {std::nullopt},
         Status::Got,
         std::nullopt,
         std::nullopt,
         false,
         false},
        {"nothing wanted",
         [](FakeClipboard& c) { c.SetText("excluded"); },
         Scope::Nothing,
         {},
         Status::NoAnswer,
         std::nullopt,
         std::nullopt,
         false,
         false},
    };
    for (const Case& c : cases) {
        FakeClipboard clipboard;
        // This sets the owner that the snapshot must report in every case, even when nothing is
        // wanted or the owner is silent.
        clipboard.Clear(0x42);
        c.offer(clipboard);
        const ClipboardSnapshot snapshot = TakeClipboardSnapshot(clipboard, c.scope, 255);
        EXPECT_EQ(clipboard.reads, c.reads) << c.name;
        EXPECT_EQ(snapshot.owner, 0x42u) << c.name;
        EXPECT_EQ(snapshot.formats.status, c.formats) << c.name;
        // Compared as an optional, so that a text not read (nullopt) stays different from one read
        // as empty ("").
        EXPECT_EQ(snapshot.text ? std::optional<std::string>(snapshot.text->value) : std::nullopt,
                  c.text)
            << c.name;
        EXPECT_EQ(
            snapshot.richText ? std::optional<std::string>(snapshot.richText->value) : std::nullopt,
            c.richText)
            << c.name;
        EXPECT_EQ(snapshot.html.has_value(), c.html) << c.name;
        EXPECT_EQ(snapshot.picture.has_value(), c.picture) << c.name;
        if (snapshot.picture) {
            EXPECT_EQ(snapshot.picture->value.size(), picture.size()) << c.name;
        }
        // Each read gets the caller's whole deadline, not what earlier reads left of it.
        for (const int deadline : clipboard.deadlines) EXPECT_EQ(deadline, 255) << c.name;
    }
}

// The capture reads the snapshot as it would read the clipboard, but never waits: what was not
// taken finds nothing, and the owner is the one at the time of the read.
TEST(ClipboardSnapshot, AnswersAsTheClipboardDidWhenItWasRead) {
    FakeClipboard clipboard;
    clipboard.Clear(0x42);
    clipboard.SetText("then");
    clipboard.SetHtml("<p>then</p>", "https://example.org/");
    ClipboardSnapshot snapshot = TakeClipboardSnapshot(clipboard, ClipboardReadScope::Content, 255);
    // From here on the clipboard has another owner, another text and the flag of this program;
    // none of it may show through the snapshot.
    clipboard.Clear(0x43);
    clipboard.SetText("now");
    clipboard.ownedByThisProgram = true;

    SnapshotClipboard read(snapshot);
    EXPECT_EQ(read.Text(255).value, "then");
    // Handed over, not copied: a text may be many megabytes.
    EXPECT_EQ(read.Text(255).status, Status::NotOffered);
    EXPECT_NE(read.Html(255).value.find("SourceURL:https://example.org/"), std::string::npos);
    // Rich text was outside the scope and no picture was offered; both read as NotOffered, not as
    // NoAnswer.
    EXPECT_EQ(read.RichText(255).status, Status::NotOffered);
    EXPECT_EQ(read.Picture(255).status, Status::NotOffered);
    EXPECT_EQ(read.OwnerWindow(), 0x42u);
    EXPECT_FALSE(read.OwnedByThisProgram());
    // Html was already read above, yet the formats still name it: they tell what was offered, not
    // what is left to hand over.
    EXPECT_TRUE(read.Formats(255).value.Has(ClipboardFormat::Html));
}

}  // namespace
}  // namespace tessaro
