/*
 * Runs tables of JSON samples through a record type's reader and writer. A golden row must survive
 * the whole trip, while a failure row must make the read throw the expected kind of error with the
 * exact message. The array helpers deduce the row count and pass every row to the single-row
 * check, whose trace puts the row name into any failure.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/read_errors.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <gtest/gtest.h>

#include <string>

// Golden rows for wire records: JSON in, text form, JSON written back byte for byte, read again equal.
namespace test {

// Holds borrowed pointers, so strings built at run time must outlive the check that uses the row.
struct Golden
{
    const char* name;
    const char* input;
    const char* text; // the record's text form; nullptr where another row of the record shows it
    const char* output; // the writer's compact JSON text
};

template <typename R> void expectGolden(const Golden& row)
{
    SCOPED_TRACE(row.name);
    R record;
    try {
        // Parsing inside the try turns malformed sample JSON into a reported failure, and the
        // remaining rows still run.
        record = dto::fromJson<R>(dto::Json::parse(row.input));
    } catch (const std::exception& error) {
        ADD_FAILURE() << "read failed: " << error.what();
        return;
    }
    if (row.text) {
        EXPECT_EQ(dto::toText(record), QString::fromUtf8(row.text));
    }
    const std::string written = dto::toJson(record).dump();
    EXPECT_EQ(written, row.output);
    const R again = dto::fromJson<R>(dto::Json::parse(written));
    EXPECT_EQ(again, record);
    // Equal records must hash alike, or lookups in hashed containers would miss them.
    EXPECT_EQ(qHash(again), qHash(record));
}

enum class Failure { type, format, enumArgument };

struct FailureRow
{
    const char* name;
    const char* input;
    Failure kind;
    const char* message;
};

template <typename R> void expectFailure(const FailureRow& row)
{
    SCOPED_TRACE(row.name);
    // Parsed outside the try, so a sample that is not JSON can't pass as an expected read error.
    const dto::Json input = dto::Json::parse(row.input);
    try {
        const R record = dto::fromJson<R>(input);
        ADD_FAILURE() << "read succeeded: " << dto::toText(record);
    } catch (const dto::JsonTypeError& error) {
        EXPECT_EQ(row.kind, Failure::type);
        EXPECT_EQ(std::string(error.what()), row.message);
    } catch (const dto::JsonFormatError& error) {
        EXPECT_EQ(row.kind, Failure::format);
        EXPECT_EQ(std::string(error.what()), row.message);
    } catch (const dto::EnumArgumentError& error) {
        EXPECT_EQ(row.kind, Failure::enumArgument);
        EXPECT_EQ(std::string(error.what()), row.message);
    }
}

template <typename R, std::size_t N> void expectGoldens(const Golden (&rows)[N])
{
    for (const Golden& row : rows)
        expectGolden<R>(row);
}

template <typename R, std::size_t N> void expectFailures(const FailureRow (&rows)[N])
{
    for (const FailureRow& row : rows)
        expectFailure<R>(row);
}

} // namespace test
