"""A small SMTP receiver for the mail tests, on the loopback address.

Every accepted message is parsed and written to the folder as mail-<n>.json (written under a
temporary name, then renamed), its bytes as received beside it as mail-<n>.eml. The file "ehlo" counts the greetings (one a connection), the
file "logins" lists the accounts that logged in. A recipient whose address begins with
"refuse" is refused. With --auth user:password[,user:password] a login is required; with
--tls the server offers STARTTLS with a self-signed certificate made for the run, and requires it.
"""
import argparse
import base64
import email
import json
import logging
import os
import ssl
import subprocess
import threading
import warnings
from email import policy

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def login_name(auth_data):
    if isinstance(auth_data, LoginPassword):
        return auth_data.login.decode()
    if isinstance(auth_data, bytes):
        return auth_data.decode()
    return None


class Sink:
    def __init__(self, folder):
        self.folder = folder
        self.lock = threading.Lock()
        self.counts = {}

    def note(self, name, line=None):
        with self.lock:
            if line is None:
                self.counts[name] = self.counts.get(name, 0) + 1
                text = str(self.counts[name])
                mode = "w"
            else:
                text = line + "\n"
                mode = "a"
            with open(os.path.join(self.folder, name), mode) as f:
                f.write(text)

    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        session.host_name = hostname
        self.note("ehlo")
        return responses

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("refuse"):
            return "550 No such user here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        message = email.message_from_bytes(envelope.content, policy=policy.default)
        attachments = []
        body = None
        for part in message.walk():
            if part.is_multipart():
                continue
            if part.get_filename() is not None:
                attachments.append({
                    "filename": part.get_filename(),
                    "type": part.get_content_type(),
                    "data": base64.b64encode(part.get_payload(decode=True)).decode(),
                })
            elif body is None:
                body = part.get_content()
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "login": login_name(getattr(session, "auth_data", None)),
            "headers": {k.lower(): str(v) for k, v in message.items()},
            "header_names": [k.lower() for k in message.keys()],
            "body": body,
            "attachments": attachments,
        }
        with self.lock:
            self.counts["mail"] = self.counts.get("mail", 0) + 1
            name = os.path.join(self.folder, "mail-%d.json" % self.counts["mail"])
        with open(name + ".part", "w", encoding="utf-8") as f:
            json.dump(record, f, ensure_ascii=False)
        with open(name[:-len(".json")] + ".eml", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        os.rename(name + ".part", name)
        return "250 Message accepted"


def main():
    warnings.filterwarnings("ignore")
    logging.getLogger("mail.log").setLevel(logging.ERROR)
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--folder", required=True)
    parser.add_argument("--auth", default="")
    parser.add_argument("--tls", action="store_true")
    args = parser.parse_args()
    accounts = dict(item.split(":", 1) for item in args.auth.split(",") if item)
    sink = Sink(args.folder)

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword)
              and accounts.get(auth_data.login.decode()) == auth_data.password.decode())
        if ok:
            sink.note("logins", auth_data.login.decode())
        return AuthResult(success=ok, handled=False, auth_data=auth_data.login if ok else None)

    tls = {}
    if args.tls:
        key, cert = os.path.join(args.folder, "key.pem"), os.path.join(args.folder, "cert.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                        "-subj", "/CN=127.0.0.1", "-keyout", key, "-out", cert],
                       check=True, capture_output=True)
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(cert, key)
        tls = {"tls_context": context, "require_starttls": True}
    controller = Controller(sink, hostname="127.0.0.1", port=args.port, authenticator=authenticator,
                            auth_required=bool(accounts), auth_require_tls=False, **tls)
    controller.start()
    print("ready", flush=True)
    threading.Event().wait()


if __name__ == "__main__":
    main()
