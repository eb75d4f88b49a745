#include "output/document_writer.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "output/kept_page.h"
#include "output/messages.h"
#include "output/page_markup.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/locked_file.h"
#include "vars/settings.h"

namespace {

// A page ends in a line of blanks, its room, and the closing tags. A record
// written in place takes part of the room, so the page keeps its size.
constexpr char kRoomEnd[] = "\r\n</body>\r\n</html>";
constexpr std::size_t kRoomEndLength = sizeof kRoomEnd - 1;
constexpr std::uintmax_t kLeastRoom = 4096;
constexpr char kCommentStart[] = "<!--";
constexpr char kCommentEnd[] = "-->";

// The XHTML document as this program last left it: while the file still
// carries this stamp, the next record can go into its room without reading
// the document.
struct LastPage {
  FileStamp stamp;
  std::uintmax_t roomStart = 0;
};
std::optional<LastPage> lastPage;

void ReportFailure(const std::string& name, const std::string& error) {
  PrintRunFailure("Error: Cannot write file " + name + " (" + error + ").");
  // One message is enough: the following steps would fail the same way.
  settings.writeToFile = false;
}

void WritePlainRecord(const std::string& name, const OutputRecord& record) {
  LockedFile file;
  std::string error;
  if (!file.OpenForAppend(name, error) || !file.Append(PlainRecord(record), error))
    ReportFailure(name, error);
}

// The new document goes in the place of the old one with one rename. Its
// room is a quarter of it, so that full rewrites grow rarer as it grows.
bool RewriteDocument(LockedFile& file, const std::string& name, const std::string& entry,
                     std::uintmax_t& roomStart) {
  std::string document;
  std::string error;
  if (!file.ReadAll(document, error)) {
    ReportFailure(name, error);
    return false;
  }
  const CalendarDate today = CurrentDate();
  KeptPage kept = KeptPart(document, PageHead(today));
  // Lines that are no document of ours (a plain-text file switched to XHTML)
  // are set aside rather than dropped.
  if (!kept.bodySeen && !document.empty()) {
    std::string backupName;
    if (!file.SaveBackup(backupName, error)) {
      ReportFailure(name, error);
      return false;
    }
    Console& console = TheConsole();
    console.SetTextColor(ColorOf(kMessageColor));
    console.WriteLine("Previous content saved as " + backupName + ".");
  }
  // The kept lines are copied as they are on disk.
  std::string page = kept.bodySeen ? kept.lines : LockedFile::DiskText(PageStart(today));
  page += LockedFile::DiskText(entry);
  std::string room(std::max<std::uintmax_t>(kLeastRoom, page.size() / 4), ' ');
  if (!file.Replace(page + room + kRoomEnd, error)) {
    ReportFailure(name, error);
    return false;
  }
  roomStart = file.Size() - kRoomEndLength - room.size();
  return true;
}

// The room is used only when it is still the blanks this program left and
// the closing tags follow it; a file that ends otherwise is rewritten in full.
bool RoomHolds(LockedFile& file, std::uintmax_t roomStart, std::uintmax_t end) {
  if (file.Size() < kRoomEndLength || roomStart > end || end > file.Size() - kRoomEndLength) return false;
  std::string room;
  std::string tail;
  std::string error;
  return file.ReadBytes(roomStart, static_cast<std::size_t>(end - roomStart), room, error) &&
         room.find_first_not_of(' ') == std::string::npos &&
         file.ReadBytes(file.Size() - kRoomEndLength, kRoomEndLength, tail, error) && tail == kRoomEnd;
}

enum class InPlace { kWritten, kFailed, kNotPossible };

// The record goes into the room inside a comment that is opened only once
// its end is there and closed by blanking the opener once the record is
// whole; so the page is a whole document after every single write, even one
// that stops part way. Only the opener must land whole: it is kept within
// one page of the file, which no write is split in. Whatever a killed writer
// leaves of this, the next full rewrite takes away.
InPlace WriteIntoRoom(LockedFile& file, const std::string& name, const std::string& entry,
                      std::uintmax_t& roomStart) {
  // A "--" would end the comment early; the page's markup never holds one,
  // but a record is checked all the same.
  if (entry.find("--") != std::string::npos) return InPlace::kNotPossible;
  constexpr std::uintmax_t kStartLength = sizeof kCommentStart - 1;
  constexpr std::uintmax_t kEndLength = sizeof kCommentEnd - 1;
  const std::uintmax_t page = LockedFile::kPageBytes;
  std::uintmax_t opener = roomStart;
  if (opener % page > page - kStartLength) opener += page - opener % page;
  std::uintmax_t closer = opener + kStartLength + LockedFile::DiskText(entry).size();
  std::uintmax_t end = closer + kEndLength;
  if (!RoomHolds(file, roomStart, end)) return InPlace::kNotPossible;
  std::string error;
  bool written = file.WriteAt(closer, kCommentEnd, error) && file.WriteAt(opener, kCommentStart, error) &&
                 file.WriteAt(opener + kStartLength, entry, error) &&
                 file.WriteAt(opener, std::string(kStartLength, ' '), error) &&
                 file.WriteAt(closer, std::string(kEndLength, ' '), error);
  if (!written) {
    ReportFailure(name, error);
    // Blanks again where the record was going, so that the room stays as it
    // was.
    file.WriteAt(roomStart, std::string(static_cast<std::size_t>(end - roomStart), ' '), error);
    return InPlace::kFailed;
  }
  roomStart = end;
  return InPlace::kWritten;
}

void WriteXhtmlRecord(const std::string& name, const OutputRecord& record) {
  LockedFile file;
  std::string error;
  if (!file.OpenDocument(name, error)) {
    ReportFailure(name, error);
    return;
  }
  std::optional<LastPage> last = lastPage;
  lastPage.reset();
  std::string entry = XhtmlRecord(record);
  std::uintmax_t roomStart = last ? last->roomStart : 0;
  InPlace inPlace = last && last->stamp == file.Stamp() ? WriteIntoRoom(file, name, entry, roomStart)
                                                        : InPlace::kNotPossible;
  bool written = inPlace == InPlace::kNotPossible ? RewriteDocument(file, name, entry, roomStart)
                                                  : inPlace == InPlace::kWritten;
  if (written) lastPage = LastPage{file.Stamp(), roomStart};
}

}  // namespace

void WriteRecord(const OutputRecord& record) {
  if (settings.outputXml) {
    WriteXhtmlRecord(settings.outputFileName, record);
  } else {
    WritePlainRecord(settings.outputFileName, record);
  }
}

bool EmptyOutputFile() {
  std::string error;
  LockedFile file;
  if (file.OpenForAppend(settings.outputFileName, error) && file.Empty(error)) return true;
  ReportFailure(settings.outputFileName, error);
  return false;
}
