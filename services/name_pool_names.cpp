// The display names of the pool, in their fixed order. Some appear more than
// once, which makes them likelier to be drawn.
#include "services/name_pool.h"

namespace services {

// The list is a function-local static, so it is built on the first call, once even if several
// threads make that call together, and later calls hand back the same vector. The names are plain
// ASCII but not letters alone: spaces, dots, digits and an exclamation mark occur, and the longest
// have 14 characters, which matters to code that lays them out or checks them.
const std::vector<std::string>& NamePool::InitNamePool() {
  // A position in this list is the only handle on an entry, so inserting or removing one shifts
  // the index of everything behind it. Repeats are separate entries: with an even draw over the
  // indices, "Max" at three positions comes up three times as often as "Otto" at one. Removing
  // duplicates or sorting would change what a given index yields.
  static const std::vector<std::string> names = {
      "Ava", "Liam", "Noah", "Emma", "Olivia", "Mia", "Lucas", "Leo", "Ella", "Captain Flint", "Zoe", "Max",
      "Ruby", "Noah", "Oscar", "Mia Stone", "Ivy", "Finn", "Nora", "Milo", "Emma", "Luna", "Grandma Betty",
      "Theo", "Iris", "Hugo", "Clara", "Jack", "Felix", "Stella", "Jack", "Alice", "Owen", "Grace", "Ezra",
      "Hazel", "Jude", "Violet", "Eli", "Rose", "Kai", "Maya", "Ryan", "Lily", "Max", "Adam", "Chloe", "Sam",
      "Ella2", "Toby", "Freya", "Ben", "Isla", "Dan", "Daisy", "Ned", "Olivia Carter", "Poppy", "Ray", "Wren",
      "Abe", "Fern", "Cole", "Jade", "Dean", "Nina", "Gus", "Tess", "Ivan", "Lena", "Omar", "Sara", "Yuri",
      "Anya", "Raj", "Priya", "Kenji", "Aiko", "Mateo", "Lucia", "Diego", "Elena", "Tomas", "Marta", "Pablo",
      "Ines", "Sven", "Astrid", "Lars", "Ingrid", "Max", "Otto", "Greta", "Nils", "Elsa", "Karl", "Hanna",
      "Zoe", "Jonas", "Mila", "Emil", "Alma", "Oskar", "Signe", "Viggo", "Saga", "Buddy", "Sparky", "Ziggy",
      "Ava", "Rocket", "Bubbles", "Pixel", "Turbo", "Nitro", "Dash", "Bartholomew", "Bolt", "Comet",
      "Biscuit", "Pepper", "Muffin", "Noodle", "Shadow", "Blaze", "Storm", "Ace", "Maverick", "Gizmo",
      "Rusty", "Lucky", "Sunny", "Luna", "Cookie", "Bean", "Taco", "Pickles", "Waffles", "Mocha", "Zippy",
      "Jazz", "Echo", "Nova", "Orion", "Mia", "Atlas", "Juno", "Vega", "Rio", "Koa", "Zane", "Jett", "Knox",
      "Cruz", "Ruby", "Remy", "Beau", "Drew", "Zoom!", "Ace99", "Dr.Kay", "Max77", "Yay!", "J.J.", "Rex5",
      "Mia Stone", "Leo Park", "Ava Reed", "Sam Cole", "Eli Ross", "Ivy Lane", "Max Hale", "Zoe Bell",
      "Kai Wood", "Ana Cruz", "Tom Fox", "Jo March", "Liam", "Ben Hart", "Liv Moss", "Ray Finch", "Amy Shaw",
      "Dan Rowe", "Eve Cho", "Ned Kim", "Gus Lowe", "Ida Bloom", "Abe Nash", "Lou Vance", "Kitty Frost",
      "Bo Quinn", "Una Gray", "Cy Holt", "Di Lake", "Al Rivers", "Flo Dune", "Mr. Bean", "Ms. Ruby",
      "Dr. Zed", "Sir Ted", "Lady Jo", "Capt. Max", "Aunt May", "Uncle Bo", "Big Al", "Lil Pip", "Tia Wells",
      "Robin Hills", "Megan Foley", "Jon Kerr", "Pam Todd", "Olivia Carter", "Benjamin Lee", "Charlotte Kim",
      "Alexander Fox", "Isabella Hart", "Sebastian Ray", "Gabriel Stone", "Penelope Reed", "Leo",
      "Nathaniel Cox", "Victoria Lane", "Theodore Hale", "Josephine Bell", "Frederick Moss", "Evangeline Wu",
      "Maximilian Ox", "Florence Nash", "Harrison Wood", "Genevieve Fry", "Leonardo Cruz", "Rosalind Shaw",
      "Bartholomew K", "Cornelius Ash", "Wilhelmina Jo", "Professor Oak", "Sam Cole", "Captain Flint",
      "Madame Claire", "Grandma Betty", "Sergeant Rock", "Doctor Novak",
  };
  // The reference stays valid after the return because the vector has static storage.
  return names;
}

}  // namespace services
