// The weekday boxes, the presets, "Hesapla" and "Otomatik Hesapla", clicked in
// the real window.
#include <QDateEdit>

#include "support/dlg_fixture.h"

namespace {

class FilterTest : public DlgTest {
   protected:
    void SetUp() override {
        DlgTest::SetUp();
        // Monday 1 January 2024 to Monday 8 January 2024, picked as a user
        // picks them; automatic calculation counts them at once.
        item<QDateEdit>(IDC_PICKER1)->setDate(QDate(2024, 1, 1));
        item<QDateEdit>(IDC_PICKER2)->setDate(QDate(2024, 1, 8));
    }
    int total() const { return text(IDC_TOTALDAYS).toInt(); }
};

TEST_F(FilterTest, window_opens_with_automatic_calculation_and_no_filter) {
    EXPECT_TRUE(item<QCheckBox>(IDC_AUTOCALC)->isChecked());
    EXPECT_FALSE(item(IDC_CALCULATE)->isVisible());
    for (int id = IDC_SKIP_MONDAY; id <= IDC_SKIP_SUNDAY; ++id)
        EXPECT_FALSE(item<QCheckBox>(id)->isChecked()) << id;
    EXPECT_EQ(total(), 7);
}

TEST_F(FilterTest, weekday_box_recalculates_at_once_with_automatic_calculation) {
    click(IDC_SKIP_SUNDAY);
    EXPECT_EQ(total(), 6);
    click(IDC_SKIP_SUNDAY);
    EXPECT_EQ(total(), 7);
}

TEST_F(FilterTest, without_automatic_calculation_results_wait_for_hesapla) {
    click(IDC_AUTOCALC);
    EXPECT_TRUE(item(IDC_CALCULATE)->isVisible());
    click(IDC_SKIP_SATURDAY);
    click(IDC_SKIP_SUNDAY);
    EXPECT_EQ(total(), 7);
    click(IDC_CALCULATE);
    EXPECT_EQ(total(), 5);
}

TEST_F(FilterTest, turning_automatic_calculation_back_on_hides_the_button_and_recalculates) {
    click(IDC_AUTOCALC);
    click(IDC_SKIP_MONDAY);
    EXPECT_EQ(total(), 7);
    click(IDC_AUTOCALC);
    EXPECT_FALSE(item(IDC_CALCULATE)->isVisible());
    EXPECT_EQ(total(), 6);
}

struct PresetCase {
    const char* name;
    int button;
    bool checked[7];  // Monday .. Sunday
    int total;
};

void PrintTo(const PresetCase& c, std::ostream* os) { *os << c.name; }

class Preset : public FilterTest, public ::testing::WithParamInterface<PresetCase> {};

// Each preset from boxes it must change, Saturday and Monday ticked by hand:
// it ticks some boxes and clears others.
TEST_P(Preset, sets_the_boxes_and_the_count) {
    const PresetCase& c = GetParam();
    click(IDC_SKIP_SATURDAY);
    click(IDC_SKIP_MONDAY);
    ASSERT_EQ(total(), 5);
    click(c.button);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(checked(IDC_SKIP_MONDAY + i), c.checked[i]) << i;
    EXPECT_EQ(total(), c.total);
}

INSTANTIATE_TEST_SUITE_P(
    Presets, Preset,
    ::testing::Values(PresetCase{"working_days", IDC_INCLUDE_WORKDAYS, {0, 0, 0, 0, 0, 1, 1}, 5},
                      PresetCase{"weekend", IDC_INCLUDE_WEEKEND, {1, 1, 1, 1, 1, 0, 0}, 2},
                      PresetCase{"every_day", IDC_INCLUDE_ALL, {0, 0, 0, 0, 0, 0, 0}, 7}),
    RowName());

TEST_F(FilterTest, every_weekday_skipped_counts_nothing_without_error) {
    for (int id = IDC_SKIP_MONDAY; id <= IDC_SKIP_SUNDAY; ++id) click(id);
    for (int id = IDC_SKIP_MONDAY; id <= IDC_SKIP_SUNDAY; ++id) EXPECT_TRUE(checked(id)) << id;
    EXPECT_EQ(total(), 0);
    EXPECT_EQ(text(IDC_WEEKREST), QStringLiteral("0"));
    EXPECT_EQ(text(IDC_WEEKS), QStringLiteral("1"));
}

// "Hepsi" pushes without pulling, so a typed amount not yet taken is replaced
// by the last one taken; the working-days preset pulls it first, and a later
// "Hepsi" shows the amount it took.
TEST_F(FilterTest, every_day_preset_shows_the_last_pulled_step_amount) {
    auto* step = item<QLineEdit>(IDC_STEP);
    step->setText(QStringLiteral("12"));
    click(IDC_INCLUDE_ALL);
    EXPECT_EQ(step->text(), QStringLiteral("0"));
    step->setText(QStringLiteral("12"));
    click(IDC_INCLUDE_WORKDAYS);
    EXPECT_EQ(step->text(), QStringLiteral("12"));
    step->setText(QStringLiteral("3"));
    click(IDC_INCLUDE_ALL);
    EXPECT_EQ(step->text(), QStringLiteral("12"));
}

}  // namespace
