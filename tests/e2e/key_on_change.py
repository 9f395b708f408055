#!/usr/bin/env python3
"""Presses a key the moment a pixel of the X display changes, as a lecturer's quickest hand would.

    key_on_change.py X Y KEY TIMEOUT_SECONDS

Reads the pixel (X, Y) of the root window of $DISPLAY about a thousand times a second until it
differs from what it was at the start, then sends KEY with xdotool (real input, through XTest).
Prints how many milliseconds passed from the change seen to the key sent. Exits with status 1,
saying so, when the pixel has not changed within TIMEOUT_SECONDS.

Screenshots with ImageMagick take a tenth of a second each, too slow to catch the first frame of
a hold; one pixel read through Xlib takes well under a millisecond.
"""
import ctypes
import ctypes.util
import os
import subprocess
import sys
import time


def main():
    x, y, key, timeout = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], float(sys.argv[4])
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XGetImage.restype = ctypes.c_void_p
    xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                               ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    xlib.XGetPixel.restype = ctypes.c_ulong
    xlib.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    xlib.XDestroyImage.argtypes = [ctypes.c_void_p]

    display = xlib.XOpenDisplay(os.environ["DISPLAY"].encode())
    if not display:
        sys.exit("key_on_change: cannot open display " + os.environ["DISPLAY"])
    root = xlib.XDefaultRootWindow(display)
    all_planes, z_pixmap = 0xFFFFFFFF, 2

    def pixel():
        image = xlib.XGetImage(display, root, x, y, 1, 1, all_planes, z_pixmap)
        value = xlib.XGetPixel(image, 0, 0)
        xlib.XDestroyImage(image)
        return value

    start = pixel()
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if pixel() != start:
            seen = time.monotonic()
            subprocess.run(["xdotool", "key", key], check=True)
            print(f"{(time.monotonic() - seen) * 1000:.0f}")
            return
        time.sleep(0.001)
    print(f"key_on_change: pixel ({x}, {y}) still {start:06x} after {timeout} s", file=sys.stderr)
    sys.exit(1)


if __name__ == "__main__":
    main()
