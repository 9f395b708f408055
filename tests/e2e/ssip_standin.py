#!/usr/bin/env python3
"""A stand-in for speech-dispatcher on a Unix socket: answers SSIP as the server does and writes
each line it is asked to say to RECORD as "language<TAB>priority<TAB>text", or, with
--never-answer, takes the connection and the commands and answers nothing.

    tests/e2e/ssip_standin.py SOCKET RECORD [--never-answer]

Runs until it is killed.
"""
import os
import socket
import sys

REPLIES = {"CLIENT_NAME": "208 OK CLIENT NAME SET", "LANGUAGE": "201 OK LANGUAGE SET",
           "PRIORITY": "202 OK PRIORITY SET"}


def serve(client, record, answers):
    language, priority, text, receiving = "en", "text", [], False
    buffer = b""
    message = 0
    while True:
        data = client.recv(4096)
        if not data:
            return
        buffer += data
        while b"\r\n" in buffer:
            raw, buffer = buffer.split(b"\r\n", 1)
            line = raw.decode("utf-8")
            if not answers:
                continue
            if receiving:
                if line != ".":
                    text.append(line[1:] if line.startswith("..") else line)
                    continue
                receiving = False
                record.write(f"{language}\t{priority}\t{' '.join(text)}\n")
                record.flush()
                text = []
                message += 1
                client.sendall(f"225-{message}\r\n225 OK MESSAGE QUEUED\r\n".encode())
                continue
            words = line.split(" ")
            if line.upper() == "SPEAK":
                receiving = True
                client.sendall(b"230 OK RECEIVING DATA\r\n")
            elif len(words) >= 4 and words[0].upper() == "SET" and words[2].upper() in REPLIES:
                if words[2].upper() == "LANGUAGE":
                    language = words[3]
                elif words[2].upper() == "PRIORITY":
                    priority = words[3]
                client.sendall((REPLIES[words[2].upper()] + "\r\n").encode())
            elif line.upper() == "QUIT":
                client.sendall(b"231 HAPPY HACKING\r\n")
                return
            else:
                client.sendall(b"300 ERR UNKNOWN COMMAND\r\n")


def main():
    path, record_path = sys.argv[1], sys.argv[2]
    answers = "--never-answer" not in sys.argv[3:]
    if os.path.exists(path):
        os.unlink(path)
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    # Listening before the socket is seen under its name: a client that finds it is answered.
    server.bind(path + ".new")
    server.listen(4)
    os.rename(path + ".new", path)
    with open(record_path, "w", encoding="utf-8") as record:
        while True:
            client, _ = server.accept()
            with client:
                try:
                    serve(client, record, answers)
                except OSError:
                    pass  # the program went without waiting for the last answer


if __name__ == "__main__":
    main()
