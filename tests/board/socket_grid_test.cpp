/*
 * Builds socket grids in a scene and checks how sockets are numbered, linked, placed, rebuilt and
 * refused, and how a socket's state governs its fill. The fixture supplies the maker, the holder
 * that parents the sockets and the helpers that build and look them up. Settings on the maker or
 * holder have to be made before BuildGrid, since a build works from what it finds there. The last
 * test needs no scene and pins enum numbers and the builder's plain values.
 */
#include <gtest/gtest.h>

#include "board/enum_asset.h"
#include "board/playable_grid.h"
#include "board/playable_grid_builder.h"
#include "board/playable_grid_builder_asset.h"
#include "board_grid_fixture.h"
#include "engine/core/time.h"

namespace {

using board_testing::BoardGridTest;
using SocketGridTest = BoardGridTest;

// Sockets are numbered from 0, so -1 cannot be mistaken for a link.
constexpr int kNone = -1;

// Turns a link into a plain number, so that a missing neighbour can stand in a table beside the
// real ones.
int LinkIndex(const engine::Handle<IceTileSocket>& link) { return link ? link->gridIndex : kNone; }

struct ExpectedLinks {
    int socket, front, right, left, back;
};

// In a grid of width 3, front is the index plus 3, back minus 3, right plus 1 and left minus 1, as
// long as the neighbour exists. Socket 4 in the middle has all four: 7, 1, 5 and 3.
TEST_F(SocketGridTest, LinksEachSocketToTheNeighboursOnItsOwnLineAndTheLinesBesideIt) {
    BuildGrid(3);
    // Socket 2 has no right link and socket 3 no left one: they lie on other lines.
    const ExpectedLinks table[] = {
        {0, 3, 1, kNone, kNone}, {1, 4, 2, 0, kNone}, {2, 5, kNone, 1, kNone},
        {3, 6, 4, kNone, 0},     {4, 7, 5, 3, 1},     {5, 8, kNone, 4, 2},
        {6, kNone, 7, kNone, 3}, {7, kNone, 8, 6, 4}, {8, kNone, kNone, 7, 5},
    };
    ASSERT_EQ(SocketCount(), 9);
    for (const auto& row : table) {
        SCOPED_TRACE("socket " + std::to_string(row.socket));
        const IceTileSocket* s = Socket(row.socket);
        EXPECT_EQ(LinkIndex(s->socketFront), row.front);
        EXPECT_EQ(LinkIndex(s->socketRight), row.right);
        EXPECT_EQ(LinkIndex(s->socketLeft), row.left);
        EXPECT_EQ(LinkIndex(s->socketBack), row.back);
        EXPECT_EQ(s->gridsOfTileMaker.get(), maker);
    }
}

TEST_F(SocketGridTest, NumbersPlacesAndScalesSocketsLineByLine) {
    maker->gridScale = 2.f;
    maker->transform().SetPosition({10.f, 0.f, 4.f});
    // A turned maker tells sockets that take over its rotation from sockets that merely keep none.
    // Local positions are measured in the parent's space, so the turn does not show in them.
    maker->transform().SetRotation(engine::Quaternion::Euler({0.f, 90.f, 0.f}));
    BuildGrid(3);
    ASSERT_EQ(maker->iceTileSocketsGos.size(), 9u);
    for (int collumn = 0; collumn < 3; ++collumn)
        for (int row = 0; row < 3; ++row) {
            // The row runs along x and the collumn along z, with the row counting fastest. Socket
            // 5 is collumn 1, row 2, and with scale 2 lies at (4, 0, 2).
            const int i = collumn * 3 + row;
            SCOPED_TRACE("socket " + std::to_string(i));
            IceTileSocket* s = Socket(i);
            EXPECT_EQ(s->GetGridindex(), i);
            EXPECT_EQ(&s->gameObject(), maker->iceTileSocketsGos[i].get());
            EXPECT_EQ(s->gameObject().parentObject(), holder);
            EXPECT_EQ(s->transform().localPosition(), (engine::Vector3{2.f * row, 0.f, 2.f * collumn}));
            EXPECT_LT(engine::Quaternion::Angle(s->transform().rotation(), maker->transform().rotation()), 0.01f);
            EXPECT_FLOAT_EQ(s->scale, 2.f);
            // The fill grows with the grid scale in x and z only; its height stays 1.
            EXPECT_EQ(s->solidFill->transform().localScale(), (engine::Vector3{2.f, 1.f, 2.f}));
            EXPECT_EQ(s->GetSocketState(), IceTileSocketState::Empty);
        }
    // Centred on the holder's parent: 2/2 - 2*3/2 on both axes.
    EXPECT_EQ(holder->transform().localPosition(), (engine::Vector3{-2.f, 0.f, -2.f}));
    // The size counts sockets and not world units, so a scale of 2 leaves it at 3 by 3.
    EXPECT_EQ(maker->GetGridSize(), (engine::Vector2{3.f, 3.f}));
}

TEST_F(SocketGridTest, RebuildingDestroysTheOldSocketsAtOnceAndNumbersFromZero) {
    BuildGrid(3);
    // Handles are kept rather than raw pointers because a handle reads as false once its object is
    // gone, while a pointer would dangle.
    std::vector<engine::Handle<engine::SceneObject>> old(maker->iceTileSocketsGos.begin(),
                                                         maker->iceTileSocketsGos.end());
    BuildGrid(2);
    // No frame runs between the rebuild and this check, so destruction put off to the end of a
    // frame would fail here.
    for (const auto& o : old) EXPECT_FALSE(o) << "an old socket outlived the rebuild";
    ASSERT_EQ(SocketCount(), 4);
    ASSERT_EQ(maker->iceTileSocketsGos.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Socket(i)->gridIndex, i);
    // Nine old sockets left under the holder would make this 13.
    EXPECT_EQ(holder->children().size(), 4u);

    maker->DeleteAllGrids();
    EXPECT_TRUE(maker->iceTileSockets.empty());
    EXPECT_TRUE(maker->iceTileSocketsGos.empty());
    EXPECT_TRUE(holder->children().empty());
}

TEST_F(SocketGridTest, OnlyEmptySocketsAreOpenAndOnlyFilledOnesShowTheirFill) {
    BuildGrid(1);
    IceTileSocket* s = Socket(0);
    // A new socket is already Empty, so the table begins with Filled to make every row a real
    // change of state.
    const struct {
        IceTileSocketState state;
        bool open, fillShown;
    } table[] = {
        {IceTileSocketState::Filled, false, true},
        {IceTileSocketState::Empty, true, false},
        {IceTileSocketState::Occupied, false, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(static_cast<int>(row.state));
        s->ChangeSocketStateTo(row.state);
        EXPECT_EQ(s->GetSocketState(), row.state);
        EXPECT_EQ(s->SocketEmptyOrNot(), row.open);
        // The state and its openness must be right before this call; the fill is only expected to
        // match after it.
        s->OnValidate();
        EXPECT_EQ(s->solidFill->activeSelf(), row.fillShown);
    }
    s->MakeSocketOccupied();
    EXPECT_EQ(s->GetSocketState(), IceTileSocketState::Occupied);
    s->MakeSocketEmpty();
    EXPECT_EQ(s->GetSocketState(), IceTileSocketState::Empty);
}

TEST_F(SocketGridTest, PlayHidesTheFillAndAsksForSixtyFramesASecond) {
    BuildGrid(2);
    Socket(1)->ChangeSocketStateTo(IceTileSocketState::Filled);
    Socket(1)->IceTileUpdateAsState();
    // Without a fill that is shown first, finding it hidden after the frame would prove nothing.
    ASSERT_TRUE(Socket(1)->solidFill->activeSelf());
    // Any rate other than 60 serves here, so that the 60 below can only come from the frame that
    // is run.
    engine::Time::SetTargetFrameRate(30);
    RunFrames(1);
    EXPECT_FALSE(Socket(1)->solidFill->activeSelf());
    EXPECT_EQ(Socket(1)->GetSocketState(), IceTileSocketState::Filled);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
}

TEST_F(SocketGridTest, TheLastGridMakerCreatedIsTheInstance) {
    EXPECT_EQ(GridsOfTileMaker::instance.get(), maker);
    // A second maker takes the instance over from the first, which still exists.
    GridsOfTileMaker* second = engine::SceneObject::Create("Second")->AddComponent<GridsOfTileMaker>();
    EXPECT_EQ(GridsOfTileMaker::instance.get(), second);
}

TEST_F(SocketGridTest, AGridWithoutHolderOrUsableTemplateIsRefusedWithAnError) {
    BuildGrid(2);
    // A copy, since the next build works on the maker's own list.
    const auto previous = maker->iceTileSockets;

    maker->gridHolder = nullptr;
    BuildGrid(3);
    EXPECT_EQ(maker->iceTileSockets, previous) << "a refused build must keep the grid it had";

    maker->gridHolder = holder;
    // This template sets up nothing on its object, so a build finds no socket component. Unlike
    // the missing holder, this refusal leaves an empty grid: the old sockets are gone and no bare
    // object stays under the holder.
    maker->iceTileSocketTemplate = {"Bare", [](engine::SceneObject&) {}};
    BuildGrid(3);
    EXPECT_TRUE(maker->iceTileSockets.empty());
    EXPECT_TRUE(holder->children().empty());

    const auto errors = LinesOf(engine::LogType::Error);
    // The errors stand in the order of the two builds, so the front one belongs to the holder and
    // the back one to the template.
    ASSERT_EQ(errors.size(), 2u) << "each refused build says why once";
    EXPECT_NE(errors.front().find("no grid holder"), std::string::npos) << errors.front();
    EXPECT_NE(errors.back().find("has no IceTileSocket"), std::string::npos) << errors.back();
}

TEST(PlayableGridTypes, CarryTheirDesignerValues) {
    // The numbers are pinned because reordering the enumerators would change what a stored number
    // means.
    EXPECT_EQ(static_cast<int>(PlayableGrid::PlayableGridType::Water), 0);
    EXPECT_EQ(static_cast<int>(PlayableGrid::PlayableGridType::Terrain), 1);
    EXPECT_EQ(static_cast<int>(PlayableGrid::PlayableGridType::Start), 2);
    EXPECT_EQ(static_cast<int>(PlayableGrid::PlayableGridType::Destination), 3);
    EXPECT_EQ(static_cast<int>(IceTileSocketState::Filled), 2);

    const PlayableGridBuilderAsset defaults;
    EXPECT_EQ(defaults.GridArea(), 1);
    EXPECT_FLOAT_EQ(defaults.GridSize(), 0.1f);
    const auto asset = std::make_shared<PlayableGridBuilderAsset>("Small", 4, 0.5f);
    EXPECT_EQ(asset->Name(), "Small");
    EXPECT_EQ(asset->GridArea(), 4);

    PlayableGrid start(PlayableGrid::PlayableGridType::Start);
    EXPECT_EQ(start.GridType(), PlayableGrid::PlayableGridType::Start);
    // The builder hands back the very asset it was given, and constructing it with two null
    // arguments builds no grid.
    PlayableGridBuilder builder(asset, nullptr, nullptr);
    EXPECT_EQ(builder.PlayableGridBuilderParameter(), asset);
    EXPECT_TRUE(builder.ListOfPlayableGrid().empty());
}

}  // namespace
