/*
 * Checks how a device type info and its number relate. The number is read from the info's id; the
 * repository looks infos up by number and, in the other direction, finds the number of an info,
 * falling back to a stored info with the same values when the id is empty. StoredInfos supplies a
 * fixed state for those lookups.
 */
#include "domain/light_management/device_types/device_type_info_repository.h"
#include "domain/light_management/domain_error/domain_error_exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace domain {
namespace {

// Manufacturer and sizes are fixed, so infos differ only in id, model and type.
DeviceTypeInfo info(const char* id, const char* model = "generic", DeviceType type = DeviceType::light)
{
    return DeviceTypeInfo(type, QString::fromUtf8(id), "M", QString::fromUtf8(model), "", 1.0, 2.0, 3.0);
}

TEST(DeviceTypeInfoTest, IndexAndValues)
{
    // Only a text that is a whole number has an index; empty, "x1" and "1.5" give the fallback,
    // which is -1 unless the caller passes another.
    const std::pair<const char*, int> rows[]
        = { { "12", 12 }, { "0", 0 }, { "", -1 }, { "x1", -1 }, { "1.5", -1 } };
    for (const auto& [id, index] : rows)
        EXPECT_EQ(info(id).getIndex(), index) << id;
    EXPECT_EQ(info("").getIndex(7), 7);

    // The id is left out of this comparison, while model and type count.
    EXPECT_TRUE(info("1").hasSameValuesAs(info("")));
    EXPECT_FALSE(info("1").hasSameValuesAs(info("1", "other")));
    EXPECT_FALSE(info("1").hasSameValuesAs(info("1", "generic", DeviceType::basicSensor)));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The NaN height must compare equal to itself, or an info of unknown size would never match
    // its own copy.
    const DeviceTypeInfo unsized(DeviceType::light, "1", "", "", "", nan, 0.0, 0.0);
    EXPECT_EQ(unsized, unsized.withId("1"));

    EXPECT_EQ(DeviceTypeInfo::defaultInfo().toString(),
        QStringLiteral(
            "DeviceTypeInfo(type: DeviceType.light, id: , manufacturer: , model: generic, toc: , height: "
            "0.0, width: 0.0, depth: 0.0)"));
}

// Gives the repository's abstract operations bodies that finish at once and store nothing; the
// state is set once, in the constructor, and the lookups under test come from the base class.
class StoredInfos : public DeviceTypeInfoRepository
{
public:
    explicit StoredInfos(foundation::OrderedSet<DeviceTypeInfo> infos) { setState(std::move(infos)); }

    QCoro::Task<> addAll(foundation::OrderedSet<DeviceTypeInfo>) override { co_return; }
    QCoro::Task<> reload() override { co_return; }
    QCoro::Task<DeviceTypeInfo> applyChangedAttributes(DeviceTypeInfo, DeviceTypeInfo updated) override
    {
        co_return updated;
    }
};

TEST(DeviceTypeInfoRepositoryTest, NumbersAndInfos)
{
    const StoredInfos repository({ info("3", "sensor", DeviceType::basicSensor), info("5", "lamp") });

    EXPECT_EQ(repository.getByIndex(3), info("3", "sensor", DeviceType::basicSensor));
    // A number the controller does not hold is kept, so writing the position back does not change it.
    const DeviceTypeInfo unknown = repository.getByIndex(9);
    EXPECT_EQ(unknown, DeviceTypeInfo::defaultInfo().withId("9"));
    // The number comes from the id alone; no stored info has to carry it.
    EXPECT_EQ(repository.getInfoIndex(unknown), 9);

    EXPECT_EQ(repository.getInfoIndex(info("5", "lamp")), 5);
    // With an empty id the other values decide: the stored lamp has id 5, so the answer is 5.
    EXPECT_EQ(repository.getInfoIndex(info("", "lamp")), 5);
    EXPECT_EQ(repository.getInfoIndex(info("", "sensor", DeviceType::basicSensor)), 3);

    struct Row
    {
        const char* label;
        DeviceTypeInfo info;
    };
    // The second row has a stored lamp with the same model, but a non-empty id that is no number
    // is not looked up by values, so it fails too.
    const Row noNumber[] = {
        { "no id and no stored counterpart", info("", "unknown model") },
        { "an id that is no number", info("three", "lamp") },
    };
    for (const Row& row : noNumber) {
        SCOPED_TRACE(row.label);
        // Caught by hand so that the error inside the exception can be checked and an unexpected
        // number shows up in the failure text.
        try {
            const int index = repository.getInfoIndex(row.info);
            ADD_FAILURE() << "got number " << index;
        } catch (const DomainErrorException& error) {
            EXPECT_EQ(error.error(), DomainError::unknown);
        }
    }
}

} // namespace
} // namespace domain
