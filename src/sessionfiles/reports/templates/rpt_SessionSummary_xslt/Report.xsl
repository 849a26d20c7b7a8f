<?xml version="1.0" encoding="UTF-8"?>
<!-- Report definition of the session summary workbook: one line per step. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="text" encoding="UTF-8"/>
  <xsl:param name="QN" select="'Q0'"/>

  <xsl:template match="/">
    <xsl:variable name="questions" select="ROOT/SESSION/QUESTIONS/question"/>
    <xsl:variable name="count" select="concat('NumberOfQuestions(', count(ROOT/SESSION/QUESTIONS/*), ')')"/>
    <xsl:variable name="list">
      <xsl:text>QuestionList(</xsl:text>
      <xsl:for-each select="$questions"><xsl:value-of select="concat(@id, '.')"/></xsl:for-each>
      <xsl:text>)</xsl:text>
    </xsl:variable>
    <xsl:text># session summary workbook&#10;</xsl:text>
    <xsl:text>root_[Content_Types].xml.xsl, Session_01data.xml, outrepaired/[Content_Types].xml&#10;</xsl:text>
    <xsl:text>root_docProps_app.xsl, Session_01data.xml, outrepaired/docProps/app.xml&#10;</xsl:text>
    <xsl:text>root_xl_workbook.xml.xsl, Session_01data.xml, outrepaired/xl/workbook.xml&#10;</xsl:text>
    <xsl:text>root_xl_worksheet_sheet1.xsl, Session_01data.xml, outrepaired/xl/worksheets/sheet1.xml&#10;</xsl:text>
    <xsl:value-of select="concat('root_xl_worksheets_sheetN.xml.xsl, Session_01data.xml, outrepaired/xl/worksheets/sheet%1.xml, param-QN-%1, beginwithsheet(2), ', $count, ', ', $list, '&#10;')"/>
    <xsl:text>root_xl__rels_workbook.xml.rels.xsl, Session_01data.xml, outrepaired/xl/_rels/workbook.xml.rels&#10;</xsl:text>
    <xsl:value-of select="concat('root_xl_drawings_drawingN.xml.xsl, Session_01data.xml, outrepaired/xl/drawings/drawing%1.xml, param-QN-%1, beginwithsheet(1), ', $count, ', ', $list, '&#10;')"/>
    <xsl:value-of select="concat('root_xl_drawings__rels_drawingN.xml.rels.xsl, Session_01data.xml, outrepaired/xl/drawings/_rels/drawing%1.xml.rels, param-QN-%1, beginwithsheet(1), ', $count, ', ', $list, '&#10;')"/>
    <xsl:value-of select="concat('root_xl_worksheets__rels_sheetN.xml.rels.xsl, Session_01data.xml, outrepaired/xl/worksheets/_rels/sheet%1.xml.rels, param-QN-%1, beginwithsheet(2), ', $count, ', ', $list, '&#10;')"/>
    <xsl:for-each select="$questions">
      <xsl:if test="normalize-space(@file) != ''">
        <xsl:value-of select="concat('COPY_CMD ', @id, '.  copy  (', @desktopImage, ')  to  (outrepaired/xl/media/', @file, ')&#10;')"/>
      </xsl:if>
      <xsl:if test="normalize-space(@cFile) != ''">
        <xsl:value-of select="concat('COPY_CMD ', @id, '.  copy  (', @chartImage, ')  to  (outrepaired/xl/media/', @cFile, ')&#10;')"/>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>
</xsl:stylesheet>
