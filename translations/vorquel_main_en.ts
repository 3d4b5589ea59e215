<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it_IT">
<context>
    <name>vorquel::ui::Form1</name>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Nuovo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Apri…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apri &amp;recenti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Salva</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salva &amp;con nome…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Esporta netlist &amp;SPICE…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Relazione PDF…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Esci</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Strumenti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verifica con &amp;ngspice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Aiuto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Informazioni su Vorquel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Lingua</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La lingua scelta sarà usata dal prossimo avvio di Vorquel.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
