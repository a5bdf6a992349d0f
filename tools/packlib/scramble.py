"""Release-mode twins: every byte XORed with the pack's key, file name suffixed with x."""
import os

SUFFIX = "x"


def scrambled(data, key):
    table = bytes(b ^ key for b in range(256))
    return data.translate(table)


def write_twins(pack_dir, key):
    """Writes NAME + x beside every plain file of the pack; returns how many were written."""
    count = 0
    for root, dirs, files in os.walk(pack_dir):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SUFFIX):
                continue
            path = os.path.join(root, name)
            with open(path, "rb") as handle:
                data = handle.read()
            with open(path + SUFFIX, "wb") as handle:
                handle.write(scrambled(data, key))
            count += 1
    return count
