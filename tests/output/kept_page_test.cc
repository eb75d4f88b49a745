#include "output/kept_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kHead = "<head>\r\n<title>new</title>\r\n</head>\r\n";
const std::string kStart = "<html>\r\n<body>\r\n";
const std::string kRecord = "<div class=\"record\">\r\n<hr/>\r\n<p class=\"step\">1</p>\r\n</div>\r\n";
const std::string kEnd = "\r\n</body>\r\n</html>";
const std::string kRoom(5000, ' ');

struct Case {
  std::string name;
  std::string body;  // between the "<body>" line and the closing tags
  std::string kept;
};

}  // namespace

// A writer killed during the five writes of a record into the room leaves
// one of these behind; the full rewrite that follows keeps the records that
// were whole, without the marks and without the blanks of any room.
TEST(KeptPart, WhatAKilledWriterLeftInTheRoomGoes) {
  const std::vector<Case> cases = {
      {"a room", kRecord + kRoom, kRecord},
      {"the closer alone", kRecord + "   " + std::string(900, ' ') + "-->" + kRoom, kRecord},
      {"an empty comment", kRecord + "<!--" + std::string(900, ' ') + "-->" + kRoom, kRecord},
      {"the record in its comment", kRecord + "    <!--" + kRecord + "-->" + kRoom, kRecord},
      {"part of the record", kRecord + "<!--<div class=\"rec" + std::string(700, ' ') + "-->" + kRoom,
       kRecord},
      // The blanks over the opener stay: they are few, and never add up.
      {"the record and its closer", kRecord + "    " + kRecord + "-->" + kRoom, kRecord + "    " + kRecord},
      // Pages of an earlier version kept such a room at every rewrite.
      {"old rooms between records",
       kRecord + kRoom + "\r\n" + kRecord + "-->" + kRoom + "\r\n" + kRecord + kRoom,
       kRecord + kRecord + kRecord},
      // Comments that are no entry's, and text, stay.
      {"a comment of the user's", kRecord + "<!-- checked -->\r\n" + kRoom, kRecord + "<!-- checked -->\r\n"},
      {"blanks inside a line", "<p>a   b</p>", "<p>a   b</p>\r\n"},
  };
  for (const Case& c : cases) {
    KeptPage kept = KeptPart(kStart + c.body + kEnd, kHead);
    EXPECT_TRUE(kept.bodySeen) << c.name;
    EXPECT_EQ(kept.lines, kStart + c.kept) << c.name;
  }
}

TEST(KeptPart, AnEarlierVersionsHeadIsReplacedAndAnyOtherKept) {
  const std::string xml = "<?xml version=\"1.0\"?>\r\n";
  const std::string stylesheet = "<?xml-stylesheet type=\"text/xsl\" href=\"pmathml.xsl\"?>\r\n";
  const std::vector<Case> cases = {
      {"earlier, with its stylesheet", xml + stylesheet + "<html>\r\n<head></head>\r\n",
       xml + "<html>\r\n" + kHead},
      {"earlier", xml + "<html>\r\n<head></head>\r\n", xml + "<html>\r\n" + kHead},
      {"edited by hand", xml + stylesheet + "<html>\r\n<head><title>Mine</title></head>\r\n",
       xml + stylesheet + "<html>\r\n<head><title>Mine</title></head>\r\n"},
      {"this version's", xml + "<html>\r\n" + kHead, xml + "<html>\r\n" + kHead},
  };
  for (const Case& c : cases) {
    KeptPage kept = KeptPart(c.body + "<body>\r\n" + kRecord + "</body>\r\n</html>", kHead);
    EXPECT_EQ(kept.lines, c.kept + "<body>\r\n" + kRecord) << c.name;
  }
}

TEST(KeptPart, AFileWithoutABodyIsNoPage) {
  for (const std::string& document :
       {std::string(), std::string("plain\r\ntext\r\n"), std::string("</body>")}) {
    EXPECT_FALSE(KeptPart(document, kHead).bodySeen) << document;
  }
}
