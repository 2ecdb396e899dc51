// Writes the game's icon as a PNG file of a given size, for the web page's install manifest; with
// "maskable", the form a launcher may cut to its own shape:
// app_icon SIZE OUT.png [maskable]
#include <cstdio>
#include <string>

#include "render/app_icon.h"
#include "render/png_file.h"

int main(int argc, char** argv) {
  const bool maskable = argc == 4 && std::string(argv[3]) == "maskable";
  if (argc != 3 && !maskable) {
    std::fprintf(stderr, "usage: app_icon SIZE OUT.png [maskable]\n");
    return 2;
  }
  const std::string sizeText = argv[1];
  const int size =
      sizeText.find_first_not_of("0123456789") == std::string::npos && sizeText.size() <= 4
          ? std::stoi(sizeText)
          : 0;
  if (size < 16 || size > 4096) {
    std::fprintf(stderr, "app_icon: SIZE must be a whole number from 16 to 4096, not %s\n",
                 argv[1]);
    return 2;
  }
  std::string error;
  if (!tl::WritePng(tl::pictures::AppIcon(size, maskable), argv[2], &error)) {
    std::fprintf(stderr, "app_icon: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
