/*
 * Runs a small loader over JSON texts and checks what the field reader accepts, what it leaves
 * alone and how it words a fault. The loader uses required, optional and ranged fields, a list, an
 * array of records and records by name. Each faulty text must end in one error whose file, place
 * and message match the table. The last tests cover good input at the edges of its ranges and the
 * way context and path are joined into a place.
 */
#include "engine/core/JsonFields.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

using Json = nlohmann::json;

// The 8-bit count gives the reader a narrow target: 255 is read, 256 is a fault and is not wrapped
// to 0.
struct Entry {
    std::string name;
    std::uint8_t count = 0;
};

// Reads one small record the way a loader would, with every kind of read the reader offers.
void ReadSample(const std::string& file, const Json& doc) {
    JsonFields f(file, doc, "", "sample");
    // Without this list a misspelt "sped" would pass unseen and speed would keep its default.
    f.AllowOnly({"name", "speed", "size", "level", "entries", "byName", "tags"});
    std::string name;
    f.Require("name", name);
    float speed = 1;
    f.Read("speed", speed);
    int size = 0;
    f.ReadInRange("size", size, 1, 64);
    double level = 0;
    f.ReadInRange("level", level, 0.0, 1.0);
    std::vector<Entry> entries;
    // Each array element gets a reader of its own, with a path such as /entries/1.
    f.ReadRecords("entries", entries, [](JsonFields& ef, Entry& e, size_t i) {
        // Set before the reads, so a fault in the record is told as "entry 1" and not under the
        // outer "sample".
        ef.SetContext("entry " + std::to_string(i));
        ef.AllowOnly({"name", "count"});
        ef.Require("name", e.name);
        ef.Read("count", e.count);
    });
    // Here the key becomes part of the path, and the records keep the outer context: a fault in
    // "second" reads "sample (/byName/second)".
    f.ForEachNamedRecord("byName", [](JsonFields& nf, const std::string&) {
        bool on = false;
        nf.Require("on", on);
    });
    std::vector<std::string> tags;
    f.ReadList("tags", tags);
}

TEST(JsonFields, EveryFaultNamesTheFileThePlaceAndWhatIsWrong) {
    struct Case {
        const char* json;
        const char* place;   // as LoadError::Place() gives it
        const char* message; // the end of the message
    };
    // Each text has a single fault, so the expected result does not depend on the order of the
    // checks. A missing field is placed at the record that lacks it, a wrong value at the field
    // itself.
    const Case cases[] = {
        {R"([1])", "sample (/)", "expected an object"},
        {R"({"speed": 2})", "sample (/)", "missing \"name\""},
        {R"({"name": "a", "sped": 2})", "sample (/sped)", "unknown field"},
        {R"({"name": 3})", "sample (/name)", "expected a string"},
        {R"({"name": "a", "speed": "fast"})", "sample (/speed)", "expected a number"},
        {R"({"name": "a", "speed": 1e300})", "sample (/speed)", "number out of range"},
        {R"({"name": "a", "size": 65})", "sample (/size)", "expected a value in 1..64, got 65"},
        {R"({"name": "a", "size": 2.5})", "sample (/size)", "expected a whole number"},
        {R"({"name": "a", "level": 1.5})", "sample (/level)", "expected a value in 0..1, got 1.5"},
        {R"({"name": "a", "entries": {}})", "sample (/entries)", "expected an array"},
        {R"({"name": "a", "entries": [{"name": "x"}, 4]})", "sample (/entries/1)", "expected an object"},
        {R"({"name": "a", "entries": [{"name": "x"}, {"count": 1}]})", "entry 1 (/entries/1)",
         "missing \"name\""},
        {R"({"name": "a", "entries": [{"name": "x", "count": 256}]})", "entry 0 (/entries/0/count)",
         "expected a whole number from 0 to 255"},
        {R"({"name": "a", "entries": [{"name": "x", "cuont": 1}]})", "entry 0 (/entries/0/cuont)",
         "unknown field"},
        {R"({"name": "a", "byName": []})", "sample (/byName)", "expected an object of records by name"},
        {R"({"name": "a", "byName": {"first": {"on": true}, "second": {}}})", "sample (/byName/second)",
         "missing \"on\""},
        {R"({"name": "a", "tags": ["x", 2]})", "sample (/tags/1)", "expected a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            ReadSample("data/sample.json", Json::parse(c.json));
            ADD_FAILURE() << "accepted";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.File(), "data/sample.json");
            EXPECT_EQ(e.Place(), c.place);
            // The full text is file, place and message joined by colons; comparing it whole also
            // catches extra words.
            const std::string expected = "data/sample.json: " + std::string(c.place) + ": " + c.message;
            EXPECT_EQ(std::string(e.what()), expected);
        }
    }
}

TEST(JsonFields, AGoodRecordReadsWholeAndMissingKeysKeepTheirDefaults) {
    // Values on the limits: size 64, level 0, count 255 and an empty list are all accepted.
    const Json doc = Json::parse(R"({"name": "a", "size": 64, "level": 0, "entries": [{"name": "x", "count": 255}],
                                     "byName": {"one": {"on": false}}, "tags": []})");
    EXPECT_NO_THROW(ReadSample("data/sample.json", doc));

    JsonFields f("f.json", doc, "");
    float speed = 3;
    // A missing key returns false and leaves the variable as it was, so the caller's own default,
    // 3 here, survives.
    EXPECT_FALSE(f.Read("speed", speed));
    EXPECT_EQ(speed, 3.0f);
    int size = 0;
    // True means the key was there; the upper bound 64 belongs to the range.
    EXPECT_TRUE(f.ReadInRange("size", size, 1, 64));
    EXPECT_EQ(size, 64);
}

TEST(JsonFields, ThePlaceReadsAsContextAndPath) {
    EXPECT_EQ(JsonPlace("", "/layers/2"), "/layers/2");
    EXPECT_EQ(JsonPlace("layer 'Ground'", ""), "layer 'Ground'");
    // The path goes in brackets only when there is a context as well; either one alone stands
    // bare.
    EXPECT_EQ(JsonPlace("layer 'Ground'", "/layers/2"), "layer 'Ground' (/layers/2)");
}

} // namespace
} // namespace engine
