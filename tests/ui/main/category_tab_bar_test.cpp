#include "ui/main/category_tab_bar.h"

#include "support/qt_application.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace quantora {
namespace {

QStringList Captions(int count) {
    QStringList captions;
    for (int index = 0; index < count; ++index) {
        captions.push_back(QStringLiteral("Category %1").arg(index + 1));
    }
    return captions;
}

// A bar of tabs shown in a narrow window, as the conversion window shows it.
class CategoryTabBarTest : public ::testing::Test {
protected:
    void Show(int count, int width) {
        bar_ = std::make_unique<CategoryTabBar>();
        bar_->SetTabs(Captions(count));
        bar_->resize(width, bar_->TabHeight());
        bar_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(bar_.get()));
    }
    void TearDown() override { bar_.reset(); }

    bool Fits(int index) const {
        const QRect rect = bar_->tabRect(index);
        return !rect.isEmpty() && rect.left() >= 0 && rect.right() < bar_->width();
    }
    QToolButton* Arrow(Qt::ArrowType arrow) const {
        for (QToolButton* button : bar_->findChildren<QToolButton*>()) {
            if (button->arrowType() == arrow) {
                return button;
            }
        }
        return nullptr;
    }

    std::unique_ptr<CategoryTabBar> bar_;
};

TEST_F(CategoryTabBarTest, AClickOnATabChoosesItAndSignalsOnce) {
    Show(3, 600);
    QSignalSpy changes(bar_.get(), &CategoryTabBar::currentChanged);
    EXPECT_EQ(bar_->currentIndex(), 0);
    QTest::mouseClick(bar_.get(), Qt::LeftButton, {}, bar_->tabRect(2).center());
    EXPECT_EQ(bar_->currentIndex(), 2);
    QTest::mouseClick(bar_.get(), Qt::LeftButton, {}, bar_->tabRect(2).center());
    EXPECT_EQ(changes.count(), 1) << "choosing the current tab again is no change";
    // Beyond the last tab there is none to choose.
    QTest::mouseClick(bar_.get(), Qt::LeftButton, {}, QPoint(599, 2));
    EXPECT_EQ(bar_->currentIndex(), 2);
    bar_->setCurrentIndex(7);
    EXPECT_EQ(bar_->currentIndex(), 2);
}

// Many tabs in a narrow bar: the arrows scroll them, and a tab chosen from elsewhere (the
// menu, the keyboard) is brought into view whole.
TEST_F(CategoryTabBarTest, TheCurrentTabIsAlwaysInView) {
    Show(5000, 400);
    QToolButton* right = Arrow(Qt::RightArrow);
    QToolButton* left = Arrow(Qt::LeftArrow);
    ASSERT_NE(right, nullptr);
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(right->isVisible());
    EXPECT_FALSE(left->isEnabled());
    EXPECT_TRUE(bar_->tabRect(4999).isEmpty());

    bar_->setCurrentIndex(4999);
    EXPECT_TRUE(Fits(4999));
    EXPECT_TRUE(bar_->tabRect(0).isEmpty());
    EXPECT_FALSE(right->isEnabled());
    EXPECT_TRUE(left->isEnabled());

    bar_->setFocus();
    QTest::keyClick(bar_.get(), Qt::Key_Home);
    EXPECT_EQ(bar_->currentIndex(), 0);
    EXPECT_TRUE(Fits(0));
    QTest::keyClick(bar_.get(), Qt::Key_Left);
    EXPECT_EQ(bar_->currentIndex(), 0);
    for (int step = 0; step < 30; ++step) {
        QTest::keyClick(bar_.get(), Qt::Key_Right);
    }
    EXPECT_EQ(bar_->currentIndex(), 30);
    EXPECT_TRUE(Fits(30));

    right->click();
    left->click();
    left->click();
    EXPECT_EQ(bar_->currentIndex(), 30) << "scrolling does not choose";

    // A larger font widens every tab; the current one stays in view, whole.
    QFont larger = bar_->font();
    larger.setPointSize(larger.pointSize() * 3);
    bar_->setFont(larger);
    EXPECT_TRUE(Fits(30));

    // At the usual font again, all of a few tabs fit and the arrows go.
    bar_->setFont(QFont());
    bar_->SetTabs(Captions(2));
    EXPECT_FALSE(right->isVisible());
    EXPECT_TRUE(Fits(1));
}

} // namespace
} // namespace quantora
