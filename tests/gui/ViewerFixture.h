#pragma once

#include <QImage>
#include <QTabWidget>
#include <QTextEdit>
#include <string>
#include <vector>

#include "CaptureFixture.h"
#include "base/TextCut.h"
#include "library/pictures/PictureCodec.h"
#include "support/WritingConnection.h"
#include "ui/lists/ClipListModel.h"
#include "ui/lists/ClipListView.h"
#include "ui/viewer/SelectedClip.h"

namespace tessaro::test {

// A collecting Tessaro whose active set holds clips of every kind: plain text, rich text and
// pictures, stored with their bytes as the capture stores them.
class ViewerFixture : public CaptureFixture {
  protected:
    struct StoredClipRow {
        std::string text;
        std::string rtf = {};  // empty: a plain-text clip
        QImage picture = {};   // null: no picture
        std::string source = " ";
        std::string note = " ";
    };

    // Stores the rows in this order (the last one ends up on line 0) and loads the set.
    void StoreAndLoad(const std::vector<StoredClipRow>& rows) {
        SqlLayer& sql = app().sql;
        const WritingConnection writes(app());
        for (const StoredClipRow& row : rows) {
            std::vector<unsigned char> bytes;
            std::string error;
            if (!row.picture.isNull()) {
                ASSERT_TRUE(EncodePicture(row.picture, PictureFormat::Jpeg, bytes, error));
            }
            Statement insert = sql.Prepare(
                writes,
                "INSERT INTO cTbl (cDate, cSet, cRTFsw, cHTMLsw, cImageSW, cSource, cNote, cText, "
                "cRTF, cHTML, cImage) VALUES ('2024-01-02  03:04:05', ?, ?, 'N', ?, ?, ?, ?, ?, "
                "' ', ?)");
            ASSERT_NE(insert, nullptr);
            sql.BindText(insert, 1, app().state.activeSet);
            sql.BindText(insert, 2, row.rtf.empty() ? "N" : "Y");
            sql.BindText(insert, 3, row.picture.isNull() ? "N" : "Y");
            sql.BindText(insert, 4, row.source);
            sql.BindText(insert, 5, row.note);
            sql.BindText(insert, 6, row.text);
            sql.BindText(insert, 7, row.rtf.empty() ? std::string(" ") : row.rtf);
            if (!bytes.empty())
                sql.BindBlob(insert, 8, bytes.data(), static_cast<int>(bytes.size()));
            ASSERT_EQ(sql.Step(insert), SQLITE_DONE);
            sql.Finalize(insert);
        }
        app().repository.LoadActiveSet();
    }

    static QImage SolidPicture(int width, int height, const QColor& colour) {
        QImage picture(width, height, QImage::Format_RGB888);
        picture.fill(colour);
        return picture;
    }

    // Shows line `line` the way a click does, optionally putting it on the clipboard.
    void ShowLine(int line, bool copy) {
        controls().clipList->ClearLineSelection();
        controls().clipList->SelectLine(line);
        if (copy)
            CopySelectedClip(app());
        else
            ShowSelectedClip(app());
    }

    // Selects the editor's characters from `from` up to `to`, as a drag with the mouse does.
    void SelectInEditor(int from, int to) {
        QTextCursor selection(controls().textEditor->document());
        selection.setPosition(from);
        selection.setPosition(to, QTextCursor::KeepAnchor);
        controls().textEditor->setTextCursor(selection);
    }
    std::string EditorText() { return controls().textEditor->toPlainText().toStdString(); }
    int CurrentTab() { return controls().viewerPanel->currentIndex(); }
    std::string LineText(int line) { return RightTrimmed(controls().clipModel->LineText(line, 0)); }
};

}  // namespace tessaro::test
